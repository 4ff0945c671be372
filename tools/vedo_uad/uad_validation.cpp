/*
 * Checks a document held in memory against a schema on disk and reports either why the check could
 * not be made or where the document departs from the schema. The schema is parsed first, then the
 * document, and only then does the validator run over both. One callback gathers libxml2's
 * messages throughout: those about the schema go to a local list that feeds the reason, those from
 * validation go into the result. The entity loader and the structured error handler are libxml2
 * globals, so the first stays installed after a call while the second is cleared on return.
 */
#include "vedo_uad/uad_validation.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>

#include "vedo_uad/uad_reader.h"

namespace vedo {

namespace {

// Borrowed pointers, so what they point to must outlive the time libxml2 holds this as its
// callback data.
struct Collected {
    std::vector<std::string>* problems;
    bool* more;
};

void Collect(void* data, const xmlError* error) {
    auto* c = static_cast<Collected*>(data);
    // The twentieth problem is still stored; the twenty-first and later ones only set the flag.
    if (c->problems->size() >= kMostSchemaProblems) {
        *c->more = true;
        return;
    }
    std::string text = error->message ? error->message : "a problem without a message";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    c->problems->push_back("line " + std::to_string(error->line) + ": " + text);
}

// The structured handler's type changed its constness between libxml2 versions.
void CollectAny(void* data, xmlErrorPtr error) {
    Collect(data, error);
}

// The schema's own files (its includes and imports) are read from disk; nothing is fetched from
// the network, whatever a schema names.
xmlExternalEntityLoader defaultLoader = nullptr;

xmlParserInputPtr LocalFilesOnly(const char* url, const char* id, xmlParserCtxtPtr context) {
    const std::string_view name = url ? url : "";
    if (name.find("://") != std::string_view::npos && !name.starts_with("file://")) return nullptr;
    return defaultLoader(url, id, context);
}

struct FreeParser {
    void operator()(xmlSchemaParserCtxtPtr p) const { xmlSchemaFreeParserCtxt(p); }
};
struct FreeSchema {
    void operator()(xmlSchemaPtr s) const { xmlSchemaFree(s); }
};
struct FreeValidator {
    void operator()(xmlSchemaValidCtxtPtr v) const { xmlSchemaFreeValidCtxt(v); }
};
struct FreeDoc {
    void operator()(xmlDocPtr d) const { xmlFreeDoc(d); }
};

}  // namespace

SchemaCheck ValidateAgainstSchema(const std::string& xml, const std::string& schemaPath) {
    SchemaCheck check;
    // This bound also keeps the size well within the int that xmlReadMemory takes below.
    if (xml.size() > kLargestUadDocument) {
        check.why = "the document is larger than " +
                    std::to_string(kLargestUadDocument / (1024 * 1024)) + " MB";
        return check;
    }
    // Asked first because errno still holds the system's own reason here.
    if (::access(schemaPath.c_str(), R_OK) != 0) {
        check.why = "the schema " + schemaPath + " cannot be read: " + std::strerror(errno);
        return check;
    }
    // Done once per process: on a second pass the current loader would be LocalFilesOnly itself,
    // which would then call itself without end.
    if (!defaultLoader) {
        defaultLoader = xmlGetExternalEntityLoader();
        xmlSetExternalEntityLoader(LocalFilesOnly);
    }
    // What the parser of the schema's files says goes into the reason, not onto standard error
    // ahead of it.
    std::vector<std::string> schemaProblems;
    bool schemaMore = false;
    Collected schemaErrors{&schemaProblems, &schemaMore};
    xmlSetStructuredErrorFunc(&schemaErrors, CollectAny);
    // Declared after the list and the collector, so it is destroyed before them on every return
    // and libxml2 keeps no pointer to dead locals.
    struct Restore {
        ~Restore() { xmlSetStructuredErrorFunc(nullptr, nullptr); }
    } restore;
    std::unique_ptr<xmlSchemaParserCtxt, FreeParser> parser(
        xmlSchemaNewParserCtxt(schemaPath.c_str()));
    if (!parser) {
        check.why = "the schema " + schemaPath + " cannot be read";
        return check;
    }
    xmlSchemaSetParserStructuredErrors(parser.get(), CollectAny, &schemaErrors);
    std::unique_ptr<xmlSchema, FreeSchema> schema(xmlSchemaParse(parser.get()));
    if (!schema) {
        check.why = "the schema " + schemaPath + " cannot be read" +
                    (schemaProblems.empty() ? std::string() : ": " + schemaProblems.front());
        return check;
    }
    // Our own export: no document type, no entities, nothing fetched from the network.
    std::unique_ptr<xmlDoc, FreeDoc> doc(
        xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "report.xml", nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc) {
        check.why = "the document is not well-formed";
        return check;
    }
    // Declared last, so it is freed before the document and the schema it works on.
    std::unique_ptr<xmlSchemaValidCtxt, FreeValidator> validator(
        xmlSchemaNewValidCtxt(schema.get()));
    if (!validator) {
        check.why = "libxml2 could not make a validator";
        return check;
    }
    Collected errors{&check.problems, &check.more};
    xmlSchemaSetValidStructuredErrors(validator.get(), CollectAny, &errors);
    const int result = xmlSchemaValidateDoc(validator.get(), doc.get());
    // Negative is a failure inside libxml2, 0 a valid document, positive an invalid one.
    if (result < 0) {
        check.why = "libxml2's validator failed";
        return check;
    }
    // An empty list means the document follows the schema, so an invalid result without a message
    // still needs an entry.
    if (result > 0 && check.problems.empty())
        check.problems.push_back("the document does not follow the schema");
    check.ran = true;
    return check;
}

}  // namespace vedo
