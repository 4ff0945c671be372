/*
 * Splits the map's path strings into steps and follows them through a libxml2 tree. A search
 * parses the path once, then goes down one element level per step, keeping only children whose
 * name and predicates both fit. Element names are compared without their namespace, and nothing
 * here changes the tree.
 */
#include "vedo_uad/uad_paths.h"

namespace vedo {

std::vector<Step> StepsOf(std::string_view path) {
    std::vector<Step> steps;
    std::size_t i = 0;
    while (i < path.size()) {
        Step step;
        while (i < path.size() && path[i] != '/' && path[i] != '[') step.name += path[i++];
        while (i < path.size() && path[i] == '[') {
            const std::size_t close = path.find(']', i);
            const std::string_view predicate = path.substr(i + 1, close - i - 1);
            const std::size_t eq = predicate.find('=');
            std::string key(predicate.substr(0, eq));
            // Drops the equals sign and both quotes: in @x='1' the sign is at 2 and the length is
            // 6, so one character is taken from position 4.
            std::string value(predicate.substr(eq + 2, predicate.size() - eq - 3));
            if (!key.empty() && key[0] == '@')
                step.attributes.emplace_back(key.substr(1), value);
            else
                step.below.emplace_back(key, value);
            i = close + 1;
        }
        steps.push_back(std::move(step));
        if (i < path.size() && path[i] == '/') ++i;
    }
    return steps;
}

std::string TextOfNode(xmlNodePtr node) {
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

xmlNodePtr ChildNamed(xmlNodePtr parent, std::string_view name) {
    for (xmlNodePtr c = parent->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && name == reinterpret_cast<const char*>(c->name)) return c;
    return nullptr;
}

bool Matches(xmlNodePtr node, const Step& step) {
    for (const auto& [name, value] : step.attributes) {
        xmlChar* got = xmlGetProp(node, X(name.c_str()));
        const bool same = got && value == reinterpret_cast<const char*>(got);
        xmlFree(got);
        if (!same) return false;
    }
    // Any element the path below leads to that holds the text will do.
    for (const auto& [below, value] : step.below) {
        // Widens level by level: for D/E='2' this holds the node, then its D children, then all
        // their E children, whose texts are compared below.
        std::vector<xmlNodePtr> level{node};
        for (const Step& s : StepsOf(below)) {
            std::vector<xmlNodePtr> next;
            for (xmlNodePtr p : level)
                for (xmlNodePtr c = p->children; c; c = c->next)
                    if (c->type == XML_ELEMENT_NODE &&
                        s.name == reinterpret_cast<const char*>(c->name) && Matches(c, s))
                        next.push_back(c);
            level = std::move(next);
        }
        bool found = false;
        for (xmlNodePtr n : level) found = found || TextOfNode(n) == value;
        if (!found) return false;
    }
    return true;
}

// Depth first; with no steps left, the element reached is the answer.
xmlNodePtr Find(xmlNodePtr from, const std::vector<Step>& steps, std::size_t first) {
    if (first == steps.size()) return from;
    const Step& step = steps[first];
    for (xmlNodePtr c = from->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE || step.name != reinterpret_cast<const char*>(c->name) ||
            !Matches(c, step))
            continue;
        // A child that fits this step may lack the later ones, so a failed descent goes on to the
        // next sibling instead of ending the search.
        if (xmlNodePtr found = Find(c, steps, first + 1)) return found;
    }
    return nullptr;
}

}  // namespace vedo
