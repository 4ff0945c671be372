#include "vedo_uad/uad_writer.h"

#include <libxml/tree.h>
#include <libxml/uri.h>
#include <libxml/xmlsave.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "console/cp437.h"
#include "report/field_catalogue.h"
#include "report/fields.h"
#include "uad/uad_map.h"
#include "uad/uad_rules.h"
#include "vedo_uad/uad_paths.h"

namespace vedo {

namespace {

class Builder {
  public:
    Builder() : doc_(xmlNewDoc(X("1.0"))) {
        if (!doc_) throw std::runtime_error("libxml2 could not make a document");
        root_ = xmlNewDocNode(doc_, nullptr, X("MESSAGE"), nullptr);
        xmlDocSetRootElement(doc_, root_);
        mismo_ = xmlNewNs(root_, X(std::string(kUadNamespace).c_str()), nullptr);
        xmlSetNs(root_, mismo_);
        xmlNewProp(root_, X("MISMOReferenceModelIdentifier"), X("3.6.0366"));
    }
    ~Builder() { xmlFreeDoc(doc_); }
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;

    xmlNodePtr Root() const { return root_; }
    xmlNsPtr Standard() const { return mismo_; }
    xmlDocPtr Doc() const { return doc_; }

    // The element at the end of the path under MESSAGE, made with every step that is missing.
    xmlNodePtr At(std::string_view path) {
        xmlNodePtr node = root_;
        for (const Step& step : StepsOf(UadExpand(path))) node = Child(node, step);
        return node;
    }

    // Sets the element's text, or adds it on a line of its own after what it holds.
    void Put(std::string_view path, const std::string& utf8, bool addLine = false) {
        xmlNodePtr node = At(path);
        std::string text = utf8;
        if (addLine) {
            const std::string before = TextOfNode(node);
            if (!before.empty()) text = before + "\n" + utf8;
        }
        xmlNodeSetContent(node, nullptr);
        xmlNodeAddContent(node, X(text.c_str()));
    }

  private:
    xmlNodePtr Child(xmlNodePtr parent, const Step& step) {
        for (xmlNodePtr c = parent->children; c; c = c->next)
            if (c->type == XML_ELEMENT_NODE &&
                step.name == reinterpret_cast<const char*>(c->name) && Matches(c, step))
                return c;
        xmlNodePtr made = xmlNewChild(parent, mismo_, X(step.name.c_str()), nullptr);
        for (const auto& [name, value] : step.attributes)
            xmlNewProp(made, X(name.c_str()), X(value.c_str()));
        // What the predicates name, the elements on the way shared ("A/B='1'" and "A/C='2'" make
        // one A).
        for (const auto& [below, value] : step.below) {
            const std::vector<Step> steps = StepsOf(below);
            xmlNodePtr n = made;
            for (std::size_t i = 0; i < steps.size(); ++i) {
                xmlNodePtr next = i + 1 < steps.size() ? ChildNamed(n, steps[i].name) : nullptr;
                n = next ? next : xmlNewChild(n, mismo_, X(steps[i].name.c_str()), nullptr);
            }
            xmlNodeAddContent(n, X(value.c_str()));
        }
        return made;
    }

    xmlDocPtr doc_;
    xmlNodePtr root_;
    xmlNsPtr mismo_;
};

// The schema's order of the children of the few elements whose children are not in the order
// of their names; everywhere else the names in order (regardless of case) are its order, with
// EXTENSION last.
const std::map<std::string, std::vector<std::string>, std::less<>>& ListedOrders() {
    static const std::map<std::string, std::vector<std::string>, std::less<>> orders = {
        {"DOCUMENT",
         {"DEAL_SETS", "SIGNATORIES", "VIEWS", "ABOUT_VERSIONS", "DOCUMENT_CLASSIFICATION"}},
        {"FOREIGN_OBJECT", {"ObjectURL", "MIMETypeIdentifier"}},
        {"PARTY", {"INDIVIDUAL", "LEGAL_ENTITY", "ADDRESSES", "ROLES"}},
        {"ROLE",
         {"APPRAISER", "PROPERTY_DATA_COLLECTOR", "SERVICE_PROVIDER", "LICENSES", "ROLE_DETAIL"}},
        {"SERVICE",
         {"INSPECTION_SERVICE", "VALUATION", "PARTIES", "RELATIONSHIPS", "SERVICE_DETAIL"}},
    };
    return orders;
}

// The children the schema wants in each element of these names, made empty where the report
// gave nothing for them (what they must hold in turn is made the same way).
const std::map<std::string, std::vector<std::string>, std::less<>>& RequiredChildren() {
    static const std::map<std::string, std::vector<std::string>, std::less<>> required = {
        {"MESSAGE", {"DOCUMENT_SETS"}},
        {"DOCUMENT_SETS", {"DOCUMENT_SET"}},
        {"DOCUMENT_SET", {"DOCUMENTS"}},
        {"DOCUMENTS", {"DOCUMENT"}},
        {"DOCUMENT",
         {"DEAL_SETS", "SIGNATORIES", "VIEWS", "ABOUT_VERSIONS", "DOCUMENT_CLASSIFICATION"}},
        {"DEAL_SETS", {"DEAL_SET"}},
        {"DEAL_SET", {"DEALS"}},
        {"DEALS", {"DEAL"}},
        {"DEAL", {"SERVICES"}},
        {"SERVICES", {"SERVICE"}},
        {"SERVICE", {"SERVICE_DETAIL"}},
        {"SIGNATORIES", {"SIGNATORY"}},
        {"SIGNATORY", {"EXECUTION"}},
        {"EXECUTION", {"EXECUTION_DETAIL"}},
        {"VIEWS", {"VIEW"}},
        {"VIEW", {"VIEW_FILES"}},
        {"VIEW_FILES", {"VIEW_FILE"}},
        {"VIEW_FILE", {"FOREIGN_OBJECT"}},
        {"ABOUT_VERSIONS", {"ABOUT_VERSION"}},
        {"DOCUMENT_CLASSIFICATION", {"DOCUMENT_CLASSES", "DOCUMENT_CLASSIFICATION_DETAIL"}},
        {"DOCUMENT_CLASSES", {"DOCUMENT_CLASS"}},
        {"VALUATION_ANALYSIS", {"PROPERTIES", "VALUATION_REPORT"}},
        {"VALUATION_REPORT",
         {"SCOPE_OF_WORK", "VALUATION_REPORT_DETAIL", "VALUATION_SOFTWARE_SYSTEMS"}},
        {"SCOPE_OF_WORK", {"SCOPE_OF_WORK_DETAIL"}},
        {"VALUATION_SOFTWARE_SYSTEMS", {"VALUATION_SOFTWARE_SYSTEM"}},
        {"APPROACH_TO_VALUE", {"COST_APPROACH", "INCOME_APPROACH", "SALES_COMPARISON_APPROACH"}},
        {"VALUATION_RECONCILIATION",
         {"VALUATION_RECONCILIATION_DETAIL", "VALUATION_RECONCILIATION_SUMMARY"}},
        {"VALUATION_RECONCILIATION_SUMMARY",
         {"VALUATION_CONDITIONS", "VALUATION_RECONCILIATION_SUMMARY_DETAIL"}},
        {"VALUATION_CONDITIONS", {"VALUATION_CONDITION"}},
        {"IMPROVEMENT_COST_AND_DEPRECIATED_VALUE",
         {"IMPROVEMENT_COST", "IMPROVEMENT_DEPRECIATED_VALUE_SUMMARY", "IMPROVEMENT_DEPRECIATION"}},
        {"IMPROVEMENT_COST", {"REPLACEMENT_REPRODUCTION_COSTS"}},
        {"REPLACEMENT_REPRODUCTION_COSTS", {"REPLACEMENT_REPRODUCTION_COST"}},
        {"HOMEOWNERS_ASSOCIATION", {"ASSOCIATION_CHARGES"}},
        {"ASSOCIATION_CHARGES", {"ASSOCIATION_CHARGE"}},
        {"ASSOCIATION_CHARGE", {"ASSOCIATION_CHARGE_DETAIL"}},
        {"IMPROVEMENT", {"IMPROVEMENT_DETAIL"}},
        {"PROPERTY_UNIT", {"PROPERTY_UNIT_AREA", "PROPERTY_UNIT_DETAIL"}},
        {"MARKET", {"MARKET_DETAIL", "MARKET_INVENTORIES", "MARKET_TREND"}},
        {"SALES_CONTRACT", {"SALES_CONTRACT_DETAIL"}},
        {"SITE_ZONING", {"SITE_ZONING_DETAIL"}},
    };
    return required;
}

// A market holds the three inventories, each of its kind, whether counted or not.
void MakeInventories(xmlNodePtr inventories, xmlNsPtr ns) {
    if (ChildNamed(inventories, "MARKET_INVENTORY")) return;
    for (const char* kind : {"ActiveListings", "PendingSales", "TotalSales"}) {
        xmlNodePtr inventory = xmlNewChild(inventories, ns, X("MARKET_INVENTORY"), nullptr);
        xmlNewChild(inventory, ns, X("MarketInventoryType"), X(kind));
    }
}

void MakeRequired(xmlNodePtr node, xmlNsPtr ns) {
    if (std::string_view(reinterpret_cast<const char*>(node->name)) == "MARKET_INVENTORIES")
        MakeInventories(node, ns);
    const auto wanted = RequiredChildren().find(reinterpret_cast<const char*>(node->name));
    if (wanted != RequiredChildren().end())
        for (const std::string& name : wanted->second)
            if (!ChildNamed(node, name)) xmlNewChild(node, ns, X(name.c_str()), nullptr);
    for (xmlNodePtr c = node->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && c->ns == ns) MakeRequired(c, ns);
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Puts every element's children in the schema's order; children of one name keep theirs.
void Order(xmlNodePtr node) {
    std::vector<xmlNodePtr> children;
    for (xmlNodePtr c = node->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) children.push_back(c);
    if (children.empty()) return;
    const auto listed = ListedOrders().find(reinterpret_cast<const char*>(node->name));
    auto key = [&](xmlNodePtr c) {
        const std::string name = reinterpret_cast<const char*>(c->name);
        if (name == "EXTENSION") return std::string("\x7f");
        if (listed != ListedOrders().end()) {
            const auto& order = listed->second;
            const auto at = std::find(order.begin(), order.end(), name);
            return std::string(1, static_cast<char>('A' + (at - order.begin())));
        }
        return Lower(name);
    };
    std::stable_sort(children.begin(), children.end(),
                     [&](xmlNodePtr a, xmlNodePtr b) { return key(a) < key(b); });
    for (xmlNodePtr c : children) {
        xmlUnlinkNode(c);
        xmlAddChild(node, c);
        Order(c);
    }
}

// The appraiser as the standard names a person: the last word the last name, the rest first.
void PutAppraiser(Builder& b, const std::string& name) {
    std::string n = Cp437ToUtf8(name);
    while (!n.empty() && n.back() == ' ') n.pop_back();
    while (!n.empty() && n.front() == ' ') n.erase(0, 1);
    // A service holds at least one party: without a name the appraiser's party stands with its
    // role alone, so a report with no owner and no lender still makes a valid document.
    constexpr std::string_view kParty =
        "$S/PARTIES/PARTY[ROLES/ROLE/ROLE_DETAIL/PartyRoleType='Appraiser']";
    b.At(kParty);
    if (n.empty()) return;
    const std::string path = std::string(kParty) + "/INDIVIDUAL/NAME/";
    const auto space = n.rfind(' ');
    if (space != std::string::npos) b.Put(path + "FirstName", n.substr(0, space));
    b.Put(path + "LastName", space == std::string::npos ? n : n.substr(space + 1));
}

// What says which document this is and what made it.
void PutFixed(Builder& b, const std::string& version) {
    b.Put(
        "DOCUMENT_SETS/DOCUMENT_SET/DOCUMENTS/DOCUMENT/DOCUMENT_CLASSIFICATION/DOCUMENT_CLASSES/"
        "DOCUMENT_CLASS/DocumentType",
        "AppraisalReport");
    const std::string path = "$R/VALUATION_SOFTWARE_SYSTEMS/VALUATION_SOFTWARE_SYSTEM/";
    b.Put(path + "ValuationSoftwareProductName", "VEDO");
    b.Put(path + "ValuationSoftwareVendorName", "VEDO");
    b.Put("$S/SERVICE_DETAIL/ServiceType", "Valuation");
    // The subject stands in every report, filled in or not, as a dwelling.
    b.Put("$P/IMPROVEMENTS/IMPROVEMENT/IMPROVEMENT_DETAIL/ImprovementType", "Dwelling");
    b.Put(path + "ValuationSoftwareProductVersionIdentifier", version);
}

// A comparable's net adjustment and adjusted price are figures of every comparable the document
// holds: a 0 left out reads as missing to the agencies.
bool WrittenWhenZero(const UadRow& row) {
    return (row.field == &fields::kCompNetAdjustment || row.field == &fields::kCompAdjustedValue) &&
           row.value == UadValue::Amount;
}

// Every field of the map into its element; a comparable's element only for the comparables.
// Returns the fields whose value stands there as it is stored.
std::vector<std::string> PutMapped(Builder& b, const Report& r) {
    std::vector<std::string> exact;
    for (const UadRow& row : UadMap()) {
        const FieldEntry& e = *row.field;
        const int from = row.number ? row.number : e.IsFamily() ? e.first : 0;
        const int to = row.number ? row.number : e.IsFamily() ? e.last : 0;
        for (int n = from; n <= to; ++n) {
            const FieldRef f{&e, n};
            auto text = UadElementText(row, r, f);
            if (!text && WrittenWhenZero(row) && UadHoldsComparable(r, n)) text.emplace(1, '0');
            if (!text) continue;
            b.Put(UadPath(row, n), Cp437ToUtf8(*text), row.value == UadValue::Line);
            if (row.match == UadMatch::Exact) exact.push_back(f.Name());
        }
    }
    return exact;
}

// Every other field that holds anything, as stored, under our own namespace: an element
// `field` with the catalogue's name of it.
void PutExtension(Builder& b, const Report& r, const std::vector<std::string>& exact) {
    xmlNodePtr other = b.At("EXTENSION/OTHER");
    xmlNsPtr ours = xmlNewNs(other, X(std::string(kUadExtensionNamespace).c_str()), X("vedo"));
    xmlNodePtr report = xmlNewChild(other, ours, X("report"), nullptr);
    ForEachField([&](const FieldRef& f) {
        const std::string name = f.Name();
        if (std::find(exact.begin(), exact.end(), name) != exact.end()) return;
        const std::string value = StoredValueText(r, f);
        const bool texts = ShapeOf(f.entry->member).texts;
        if (texts ? value.empty() : value == "0") return;
        xmlNodePtr field = xmlNewChild(report, ours, X("field"), nullptr);
        xmlNewProp(field, X("name"), X(name.c_str()));
        xmlNodeAddContent(field, X(Cp437ToUtf8(value).c_str()));
    });
}

// The report's rendition, referenced by its name relative to the XML, as the agencies' samples
// reference theirs; a name's blanks and other bytes an address cannot hold are escaped.
void PutView(Builder& b, const std::string& view) {
    if (view.empty()) return;
    xmlChar* escaped = xmlURIEscapeStr(X(view.c_str()), X(""));
    if (!escaped) throw std::runtime_error("libxml2 could not write the PDF's name");
    const std::string url(reinterpret_cast<const char*>(escaped));
    xmlFree(escaped);
    const std::string path =
        "DOCUMENT_SETS/DOCUMENT_SET/DOCUMENTS/DOCUMENT/VIEWS/VIEW/VIEW_FILES/VIEW_FILE/"
        "FOREIGN_OBJECT/";
    b.Put(path + "ObjectURL", url);
    b.Put(path + "MIMETypeIdentifier", "application/pdf");
}

// Which approaches were developed, as the rules decide it, and each comparable a dwelling as
// the subject is.
void PutApproaches(Builder& b, const Report& r) {
    const std::string scope = "$R/SCOPE_OF_WORK/SCOPE_OF_WORK_DETAIL/";
    b.Put(scope + "CostApproachIndicator", UadCostApproachTaken(r) ? "true" : "false");
    b.Put(scope + "IncomeApproachIndicator", UadIncomeApproachTaken(r) ? "true" : "false");
    b.Put(scope + "SalesComparisonApproachIndicator", "true");
    for (int n = 1; n <= 3; ++n)
        if (UadHoldsComparable(r, n))
            b.Put(UadExpand("$C/IMPROVEMENTS/IMPROVEMENT/IMPROVEMENT_DETAIL/ImprovementType", n),
                  "Dwelling");
}

}  // namespace

std::string WriteUadDocument(const UadExportInput& input) {
    Builder b;
    PutFixed(b, input.version);
    const std::vector<std::string> exact = PutMapped(b, input.report);
    PutAppraiser(b, input.appraiser);
    PutView(b, input.view);
    PutApproaches(b, input.report);
    PutExtension(b, input.report, exact);
    MakeRequired(b.Root(), b.Standard());
    Order(b.Root());
    xmlChar* bytes = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(b.Doc(), &bytes, &size, "UTF-8", 1);
    if (!bytes) throw std::runtime_error("libxml2 could not write the document");
    std::string out(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    xmlFree(bytes);
    return out;
}

}  // namespace vedo
