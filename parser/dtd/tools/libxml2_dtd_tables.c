/* The elements and attributes libxml2 reads from a DTD, with the XML catalogs and never
 * the network, one line each: "E name" and "A element attribute default". Used by
 * compare_with_libxml2.sh. */
#include <libxml/catalog.h>
#include <libxml/hash.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <stdio.h>

/* A null default prints nothing, so such an attribute's line ends with the space after its name.
   The escapes must stay the same as those of Escaped in bv_dtd_tables.cpp, or equal defaults would
   compare as different. */
static void PrintText(const xmlChar* s) {
    for (; s && *s; ++s) {
        if (*s == '\n') fputs("\\n", stdout);
        else if (*s == '\t') fputs("\\t", stdout);
        else if (*s == '\\') fputs("\\\\", stdout);
        else putchar(*s);
    }
}

static void Element(void* payload, void* data, const xmlChar* name) {
    const xmlElement* e = (const xmlElement*)payload;
    (void)data;
    (void)name;
    printf("E ");
    /* libxml2 keeps the prefix apart from the local name; joining them gives back the name as
       declared, such as "a:b". */
    if (e->prefix) printf("%s:", (const char*)e->prefix);
    printf("%s\n", (const char*)e->name);
}

static void Attribute(void* payload, void* data, const xmlChar* name) {
    const xmlAttribute* a = (const xmlAttribute*)payload;
    (void)data;
    (void)name;
    printf("A %s ", (const char*)a->elem);
    if (a->prefix) printf("%s:", (const char*)a->prefix);
    printf("%s ", (const char*)a->name);
    PrintText(a->defaultValue);
    putchar('\n');
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s file.dtd\n", argv[0]);
        return 2;
    }
    xmlInitParser();
    /* This has to precede xmlParseDTD, which fetches external entities through the loader set at
       that time. */
    xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
    xmlInitializeCatalog();
    xmlDtdPtr dtd = xmlParseDTD(NULL, (const xmlChar*)argv[1]);
    if (!dtd) return 1;
    /* The table pointer is null when the DTD declares no elements. The scan follows the hash
       table, not the order of declaration. */
    if (dtd->elements) xmlHashScan((xmlHashTablePtr)dtd->elements, Element, NULL);
    if (dtd->attributes) xmlHashScan((xmlHashTablePtr)dtd->attributes, Attribute, NULL);
    xmlFreeDtd(dtd);
    return 0;
}
