# The two entry points of the README. Everything else is plain CMake.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# `make build` and `make test` build every part, also in a build folder
# that `make demo` configured without them.
ALL_PARTS = -DQJ_BUILD_QT=ON -DQJ_BUILD_TESTS=ON -DQJ_BUILD_BENCH=ON

.PHONY: demo test deps build build-asan sanitizer-configure test-asan fuzz-build clean windows windows-x64 windows-x86 windows-installer test-windows \
  test-windows-all

deps:
	./scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja $(ALL_PARTS) $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The demo runs qjlang only, so only qjlang and what it links are built. A
# new build folder is configured without the Qt programs, tests and
# benchmarks (nor their packages), and without debug information, which
# costs a third of the compile time; one that `make test` configured keeps
# its parts, and the demo then also opens the host program on a display.
demo:
	./scripts/install-deps.sh --demo
	test -f $(BUILD_DIR)/CMakeCache.txt || cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DQJ_BUILD_QT=OFF -DQJ_BUILD_TESTS=OFF -DQJ_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target qjlang
	./scripts/demo.sh $(BUILD_DIR)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The tests under AddressSanitizer + UndefinedBehaviorSanitizer, and the
# libFuzzer targets: one clang build folder for both, so the code they share
# is compiled once. -O1 with line tables: the sanitizers' reports keep their
# file and line, at a fraction of full debug information's compile time.
SANITIZER_FLAGS = -DQJ_SANITIZE=ON -DQJ_FUZZ=ON -DQJ_BUILD_QT=OFF -DQJ_BUILD_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG"
sanitizer-configure: deps
	CXX=clang++ CC=clang cmake -S . -B build-asan -G Ninja $(SANITIZER_FLAGS) $(CMAKE_FLAGS)

test-asan: sanitizer-configure
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ctest --output-on-failure -j $(JOBS)

# libFuzzer targets only (test-asan builds them too).
fuzz-build: sanitizer-configure
	cmake --build build-asan -j $(JOBS) --target fuzzers

# The Windows build (mingw-w64, no Qt): QJ_Language.dll, qjlang.exe and the
# tests, 32-bit into build-windows-x86 and 64-bit into build-windows-x64.
# VB6 and its applications are 32-bit, so the 32-bit build carries every test
# program; the 64-bit build adds only what differs between the two (the COM
# server's records and type library), not a second run of the same rules.
# `make test-windows` runs the tests under Wine, BITS=64, 32 or both (the
# default; 32 needs install-deps.sh --windows --wine32).
WINDOWS_FLAGS = -DCMAKE_BUILD_TYPE=Release -DQJ_BUILD_QT=OFF -DQJ_BUILD_TESTS=ON -DQJ_BUILD_BENCH=OFF
WINDOWS_TARGETS = QJ_Language qjlang library_tests cli_tests com_tests Babelbox
WINDOWS_TARGETS_X64 = QJ_Language qjlang com_tests Babelbox
# Targets named on the command line (WINDOWS_TARGETS="...") are built on both.
ifeq ($(origin WINDOWS_TARGETS),command line)
WINDOWS_TARGETS_X64 = $(WINDOWS_TARGETS)
endif
BITS ?= both

windows: windows-x64 windows-x86

windows-x64 windows-x86: windows-%:
	./scripts/install-deps.sh --windows
	cmake -S . -B build-windows-$* -G Ninja $(WINDOWS_FLAGS) $(CMAKE_FLAGS) \
	  --toolchain cmake/toolchain-mingw-$(if $(filter x64,$*),x86_64,i686).cmake
	cmake --build build-windows-$* -j $(JOBS) --target $(if $(filter x64,$*),$(WINDOWS_TARGETS_X64),$(WINDOWS_TARGETS))

test-windows:
	BITS=$(BITS) ./scripts/test-windows.sh

# The installer of the 32-bit programs (NSIS): build-windows-x86/QJ_Language-Setup.exe.
INSTALLER = build-windows-x86/QJ_Language-Setup.exe
VERSION = $(word 3,$(shell grep -m1 -o 'QJ_Language VERSION [0-9.]*' CMakeLists.txt))
windows-installer:
	$(MAKE) --no-print-directory windows-x86 WINDOWS_TARGETS="QJ_Language qjlang Babelbox QJ_Language_AddIn"
	makensis -V2 -DBIN=$(CURDIR)/build-windows-x86/bin -DDOCS=$(CURDIR)/docs \
	  -DOUTFILE=$(CURDIR)/$(INSTALLER) -DVERSION=$(VERSION) installer/QJ_Language.nsi

# Every Windows test CI runs: the library's and qjlang's tests above, then
# each driver below (they build what they need and exit non-zero on failure).
# New Windows test drivers are added to this list.
WINDOWS_TEST_DRIVERS = scripts/test-com.sh scripts/test-addin.sh scripts/test-babelbox.sh scripts/test-installer.sh
test-windows-all: test-windows
	@set -e; for driver in $(WINDOWS_TEST_DRIVERS); do echo "== $$driver"; ./$$driver; done

clean:
	rm -rf $(BUILD_DIR) build-asan build-windows-x64 build-windows-x86
