// The paths of the map (uad_map.h) on a libxml2 tree: "A/B[@x='1']/C[D/E='2']/F", each step an
// element's name and what it must hold to be the one meant (an attribute's value, or the text of
// an element below it). The writer makes what a path names; the reader finds it.
#pragma once

#include <libxml/tree.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vedo {

inline const xmlChar* X(const char* s) {
    return reinterpret_cast<const xmlChar*>(s);
}

struct Step {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<std::pair<std::string, std::string>> below;  // relative path, text
};

// The steps of a path, parted at the "/" outside brackets.
std::vector<Step> StepsOf(std::string_view path);

// The text an element holds, all of it.
std::string TextOfNode(xmlNodePtr node);

// The first child element of that name; nullptr when none.
xmlNodePtr ChildNamed(xmlNodePtr parent, std::string_view name);

// Whether the element is the one the step means (its name apart).
bool Matches(xmlNodePtr node, const Step& step);

// The first element under `from` the steps lead to, trying every element that a step matches
// in turn; nullptr when none.
xmlNodePtr Find(xmlNodePtr from, const std::vector<Step>& steps, std::size_t first = 0);

}  // namespace vedo
