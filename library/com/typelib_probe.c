/* Prints a type library as the system's own reader (oleaut32) sees it, one
 * line per method or record field, in the notation of typelib_table.json, so
 * that check_typelib.py --probe-output can compare a second, independent
 * reading of the same file with the table. Runs on Windows or under Wine:
 *   typelib_probe.exe QJ_Language.tlb      a type library file
 *   typelib_probe.exe QJ_Language.dll      the library embedded in the server
 *   typelib_probe.exe --registered         the library as registered (version 1.0),
 *                                          what VB6 and script hosts load
 */
#define COBJMACROS
#include <windows.h>
#include <oleauto.h>
#include <stdio.h>
#include <wchar.h>

static void print_bstr(BSTR s)
{
    /* A null BSTR prints as nothing. */
    printf("%ls", s ? s : L"");
}

/* Recurses through pointers and arrays. A pointer to BSTR prints "BSTR*", and a SAFEARRAY of long
   prints "SAFEARRAY(long)". */
static void print_type(ITypeInfo *ti, const TYPEDESC *td)
{
    switch (td->vt) {
    case VT_PTR:
        print_type(ti, td->lptdesc);
        printf("*");
        return;
    case VT_SAFEARRAY:
        printf("SAFEARRAY(");
        print_type(ti, td->lptdesc);
        printf(")");
        return;
    case VT_USERDEFINED: {
        ITypeInfo *ref = NULL;
        BSTR name = NULL;
        /* A user-defined type prints the name of the type it refers to, or "?" when either lookup
           fails. */
        if (SUCCEEDED(ITypeInfo_GetRefTypeInfo(ti, td->hreftype, &ref)) &&
            SUCCEEDED(ITypeInfo_GetDocumentation(ref, MEMBERID_NIL, &name, NULL, NULL, NULL)))
            print_bstr(name);
        else
            printf("?");
        /* Both are freed whichever way the lookup went. */
        SysFreeString(name);
        if (ref)
            ITypeInfo_Release(ref);
        return;
    }
    case VT_I4: printf("long"); return;
    case VT_BSTR: printf("BSTR"); return;
    case VT_BOOL: printf("VARIANT_BOOL"); return;
    case VT_DATE: printf("DATE"); return;
    case VT_DISPATCH: printf("IDispatch*"); return;
    case VT_HRESULT: printf("HRESULT"); return;
    case VT_VOID: printf("void"); return;
    /* Any other type prints its VARTYPE number, e.g. "vt12". */
    default: printf("vt%d", td->vt); return;
    }
}

static void print_default(const VARIANT *v)
{
    if (V_VT(v) == VT_BOOL)
        printf(V_BOOL(v) == VARIANT_TRUE ? "True" : V_BOOL(v) == VARIANT_FALSE ? "False" : "VARIANT_BOOL(%d)",
               V_BOOL(v));
    else if (V_VT(v) == VT_BSTR)
        printf("\"%ls\"", V_BSTR(v));
    else if (V_VT(v) == VT_I4)
        printf("%ld", (long)V_I4(v));
    else
        printf("vt%d", V_VT(v));
}

static void print_function(ITypeInfo *ti, const FUNCDESC *fd)
{
    /* GetNames fills the function's name first and then its parameter names, up to 32 in all. */
    BSTR names[32];
    UINT count = 0, i;
    const ELEMDESC *retval = NULL;
    int first = 1;

    ITypeInfo_GetNames(ti, fd->memid, names, 32, &count);
    /* The slot is the vtable offset in pointers. For example, offset 56 on a 64-bit build prints
       "[7]". */
    printf("  [%d] ", fd->oVft / (int)sizeof(void *));
    print_bstr(names[0]);
    printf("(");
    for (i = 0; i < (UINT)fd->cParams; ++i) {
        const ELEMDESC *p = &fd->lprgelemdescParam[i];
        USHORT flags = p->paramdesc.wParamFlags;
        /* The retval parameter is left out of the list and printed after "->". */
        if (flags & PARAMFLAG_FRETVAL) {
            retval = p;
            continue;
        }
        if (!first)
            printf(", ");
        first = 0;
        if (flags & PARAMFLAG_FOPT)
            printf("[optional] ");
        /* An [out] pointer prints as a reference, so [out] long* shows as "long&". */
        if ((flags & PARAMFLAG_FOUT) && p->tdesc.vt == VT_PTR) {
            print_type(ti, p->tdesc.lptdesc);
            printf("&");
        } else {
            print_type(ti, &p->tdesc);
        }
        printf(" ");
        /* Parameter names follow the function name at index i + 1; a missing name prints as
           nothing. */
        print_bstr(i + 1 < count ? names[i + 1] : NULL);
        if ((flags & PARAMFLAG_FHASDEFAULT) && p->paramdesc.pparamdescex) {
            printf(" = ");
            print_default(&p->paramdesc.pparamdescex->varDefaultValue);
        }
    }
    printf(")");
    if (retval) {
        printf(" -> ");
        /* The retval's pointer is stripped, so [out, retval] BSTR* prints "-> BSTR". */
        print_type(ti, retval->tdesc.vt == VT_PTR ? retval->tdesc.lptdesc : &retval->tdesc);
    }
    printf("\n");
    for (i = 0; i < count; ++i)
        SysFreeString(names[i]);
}

int wmain(int argc, wchar_t **argv)
{
    ITypeLib *tl = NULL;
    UINT n, k;
    HRESULT hr;

    /* The library's identifier and version, as the IDL declares them. */
    static const GUID libid = {0x6050F1CF, 0x2F6A, 0x427C, {0x91, 0x0A, 0x7A, 0x8E, 0xE5, 0xF6, 0x91, 0x02}};

    if (argc != 2) {
        fprintf(stderr, "usage: typelib_probe TLB|DLL|--registered\n");
        return 2;
    }
    /* --registered loads by LIBID, version 1.0, locale 0. A file is loaded with REGKIND_NONE so
       that reading it registers nothing. */
    if (wcscmp(argv[1], L"--registered") == 0)
        hr = LoadRegTypeLib(&libid, 1, 0, 0, &tl);
    else
        hr = LoadTypeLibEx(argv[1], REGKIND_NONE, &tl);
    if (FAILED(hr)) {
        fprintf(stderr, "cannot load %ls: 0x%08lx\n", argv[1], (unsigned long)hr);
        return 1;
    }
    n = ITypeLib_GetTypeInfoCount(tl);
    for (k = 0; k < n; ++k) {
        ITypeInfo *ti = NULL;
        TYPEATTR *ta = NULL;
        BSTR name = NULL;
        WORD i;

        ITypeLib_GetTypeInfo(tl, k, &ti);
        ITypeInfo_GetTypeAttr(ti, &ta);
        /* For a dual interface, the vtable view is taken through implemented type -1. If that
           lookup fails, the dispatch view is printed instead. */
        if (ta->typekind == TKIND_DISPATCH && (ta->wTypeFlags & TYPEFLAG_FDUAL)) {
            /* The vtable view of a dual interface: the slots and [out, retval]
             * arguments as an early-bound client calls them. */
            HREFTYPE href;
            ITypeInfo *vtbl = NULL;
            if (SUCCEEDED(ITypeInfo_GetRefTypeOfImplType(ti, -1, &href)) &&
                SUCCEEDED(ITypeInfo_GetRefTypeInfo(ti, href, &vtbl))) {
                ITypeInfo_ReleaseTypeAttr(ti, ta);
                ITypeInfo_Release(ti);
                ti = vtbl;
                ITypeInfo_GetTypeAttr(ti, &ta);
            }
        }
        ITypeLib_GetDocumentation(tl, k, &name, NULL, NULL, NULL);
        printf("type ");
        print_bstr(name);
        /* The type kind and instance size print as numbers. */
        printf(" kind %d size %lu\n", ta->typekind, (unsigned long)ta->cbSizeInstance);
        SysFreeString(name);
        for (i = 0; i < ta->cFuncs; ++i) {
            FUNCDESC *fd = NULL;
            if (SUCCEEDED(ITypeInfo_GetFuncDesc(ti, i, &fd))) {
                print_function(ti, fd);
                ITypeInfo_ReleaseFuncDesc(ti, fd);
            }
        }
        /* Variables are printed as fields, which is how a record's members appear. */
        for (i = 0; i < ta->cVars; ++i) {
            VARDESC *vd = NULL;
            BSTR vname = NULL;
            UINT got = 0;
            if (SUCCEEDED(ITypeInfo_GetVarDesc(ti, i, &vd))) {
                /* Only the variable's own name is requested. */
                ITypeInfo_GetNames(ti, vd->memid, &vname, 1, &got);
                printf("  field ");
                print_type(ti, &vd->elemdescVar.tdesc);
                printf(" ");
                print_bstr(vname);
                printf("\n");
                SysFreeString(vname);
                ITypeInfo_ReleaseVarDesc(ti, vd);
            }
        }
        ITypeInfo_ReleaseTypeAttr(ti, ta);
        ITypeInfo_Release(ti);
    }
    ITypeLib_Release(tl);
    return 0;
}
