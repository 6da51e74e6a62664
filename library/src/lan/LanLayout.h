#pragma once
// Sizes and constants of the ".lan" record layout, shared by the reader and
// the writer. The file is the ConfigurationFile record written field after
// field, little-endian, with no header, padding or checksum.
#include <cstddef>
#include <cstdint>

#include "QJ_Language/LanguageFile.h"

namespace QJ_Language::lan {

inline constexpr std::size_t kLongSize = 4;          // signed 32-bit
inline constexpr std::size_t kBooleanSize = 2;       // 0 = False, 0xFFFF = True
inline constexpr std::size_t kDateSize = 8;          // IEEE double, days since 1899-12-30
inline constexpr std::size_t kStringLengthSize = 2;  // unsigned byte count, then the text
inline constexpr std::size_t kMaxStringBytes = kMaxLanguageFileTextBytes;

// Dynamic array: dimension count, then per dimension an element count and a
// lower bound. An undimensioned array is the dimension count 0 alone.
inline constexpr std::size_t kDimensionCountSize = 2;
inline constexpr std::size_t kElementCountSize = 4;
inline constexpr std::size_t kLowerBoundSize = 4;
inline constexpr std::uint16_t kUndimensioned = 0;
inline constexpr std::uint16_t kOneDimension = 1;
inline constexpr std::int32_t kLowerBound = 0;

// Smallest possible elements (all strings empty), used to refuse counts that
// the remaining bytes cannot hold before anything is allocated.
inline constexpr std::size_t kMinEntrySize =
    kLongSize + kStringLengthSize + kBooleanSize;  // indexes, Languages
inline constexpr std::size_t kMinTranslationSize =
    2 * kMinEntrySize + kBooleanSize + kStringLengthSize;  // Language, Object, modified, value

// Fixed bytes of an entry and of a translation besides their string texts.
inline constexpr std::size_t kEntryFixedSize = kMinEntrySize;
inline constexpr std::size_t kTranslationFixedSize = kMinTranslationSize;
inline constexpr std::size_t kArrayHeaderSize = kDimensionCountSize + kElementCountSize + kLowerBoundSize;

}  // namespace QJ_Language::lan
