/*
 * Turns style sheet text into sorted rules and writes their declarations into an XML tree as
 * attributes. Parse cuts the text into one line per rule, sorts the rules and indexes them by what
 * their last item requires. Apply then walks the tree from parent to children, picks candidate
 * rules for each node from the index and applies those that match in ascending order, so the last
 * one to set an attribute wins. The index holds positions in the sorted list and is only valid
 * while that list stays unchanged.
 */
#include "uiengine/StyleSheet.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "uiengine/SkinPath.h"
#include "uiengine/SkinSettings.h"
#include "uiengine/Xml.h"

namespace {

// Removes every "/* ... */", the "*/" searched from the "/*" itself (so "/*/" is a whole
// comment); a "/*" without an end cuts the rest. Removal can join a '/' and a '*' into a
// new opening, which is then a comment too.
std::string StripComments(const char* text) {
  std::string in(text), out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size();) {
    if (!out.empty() && out.back() == '/' && in[i] == '*') {
      out.pop_back();
      size_t end = in.find("*/", i);
      if (end == std::string::npos) break;
      i = end + 2;
      continue;
    }
    out.push_back(in[i++]);
  }
  return out;
}

bool Equals(const char* a, const CDString& b) {
  return a && std::strcmp(a, b.c_str()) == 0;
}

// What a rule's last item compares with the node's id and class attributes: a declaration
// may set either, and the node may then match other rules.
std::string IdAndClass(const TPDAUIEngineXml* node) {
  const char* id = node->FindAttribute("id");
  const char* class_ = node->FindAttribute("class");
  std::string key = id != nullptr ? std::string("#") + id : std::string();
  // The zero byte keeps the two parts from running together, and the "#" and "." tell an empty
  // attribute from a missing one.
  key.push_back('\0');
  if (class_ != nullptr) key.append(".").append(class_);
  return key;
}

void AddPositions(const std::unordered_map<std::string, std::vector<int>>& map, const char* key,
                  std::vector<int>& positions) {
  if (key == nullptr) return;
  auto found = map.find(key);
  if (found != map.end()) positions.insert(positions.end(), found->second.begin(), found->second.end());
}

}  // namespace

TPDAUIEngineStyleSheet::Rule::Rule() : Vector<SelectorItem>(4, 4) {}

TPDAUIEngineStyleSheet::RuleList::RuleList() : VectorPO<Rule>(100, 10, true) {}

// Rules are applied in this order and later ones overwrite, so a higher specificity wins: "#ok"
// (100) beats ".big" (11) wherever it stands in the sheet.
int TPDAUIEngineStyleSheet::RuleList::Compara(const Rule* a, const Rule* b) const {
  if (a->specificity != b->specificity) return a->specificity < b->specificity ? -1 : 1;
  return a->order < b->order ? -1 : (a->order > b->order ? 1 : 0);
}

TPDAUIEngineStyleSheet::TPDAUIEngineStyleSheet() = default;

void TPDAUIEngineStyleSheet::Parse(const DString& text) {
  rules.Vacia(true);
  DString sheet(text);
  // The line breaks of the text must go before '}' becomes the new separator: "a{x:1}", a line
  // break and "b{y:2}" end up as the lines "a=x:1" and " b=y:2". Comments are stripped before the
  // split, so braces inside them do not make rules.
  sheet.Sustituye('\n', ' ');
  sheet.Sustituye('\r', ' ');
  sheet.Sustituye('\t', ' ');
  sheet.Sustituye('{', '=');
  sheet.Sustituye('}', '\n');
  sheet = StripComments(sheet.c_str()).c_str();

  Vector<DString> lines(100, 100);
  sheet.Separa_En_Palabras("\n", lines, -1, false, sheet.GetCodepage());
  for (int u = 0; u < lines.count; ++u) {
    DString line = lines[u];
    line.Saca_EspaciosTabs_AntesDespues();
    int equals = line.strchr('=');
    if (equals < 0) continue;
    DString selector = line.SubString(0, equals);
    DString declarations = line.SubString(equals + 1);
    // "a,b" is split into one rule per selector with the same declarations. The first keeps this
    // line's place; the others are added to lines, where the loop still reaches them because it
    // reads lines.count anew each time, and take their order from their index there.
    if (selector.strchr(',') >= 0) {
      Vector<DString> parts(4, 4);
      selector.Separa_En_Palabras(",", parts, -1, false, selector.GetCodepage());
      selector = parts.count > 0 ? parts[0] : DString();
      for (int i = 1; i < parts.count; ++i) {
        DString extra = parts[i];
        extra << "=" << declarations;
        lines.Inserta(&extra);
      }
    }
    selector.Saca_EspaciosTabs_AntesDespues();
    declarations.Saca_EspaciosTabs_AntesDespues();
    if (selector.Length() > 0) AddRule(selector, declarations, u);
  }
  rules.Ordena();
  IndexRules();
}

// Each rule goes into exactly one group, by the id of its last item, else the class, else the tag:
// "menu item.big" is filed under class "big". A node therefore gets no rule twice. This must run
// after sorting, since sorting moves the positions.
void TPDAUIEngineStyleSheet::IndexRules() {
  index_ = RuleIndex();
  for (int r = 0; r < rules.count; ++r) {
    const Rule& rule = *rules.slots[r];
    if (rule.count == 0) continue;
    const SelectorItem& last = *rule.slots[rule.count - 1];
    if (last.id.Length() > 0)
      index_.byId[last.id.c_str()].push_back(r);
    else if (last.class_.Length() > 0)
      index_.byClass[last.class_.c_str()].push_back(r);
    else if (last.tag.Length() > 0)
      index_.byTag[last.tag.c_str()].push_back(r);
    else
      index_.anyNode.push_back(r);
  }
  index_.ruleCount = rules.count;
}

void TPDAUIEngineStyleSheet::CandidatesFor(TPDAUIEngineXml* node, std::vector<int>& positions) const {
  positions = index_.anyNode;
  AddPositions(index_.byId, node->FindAttribute("id"), positions);
  AddPositions(index_.byClass, node->FindAttribute("class"), positions);
  AddPositions(index_.byTag, node->tag.c_str(), positions);
  std::sort(positions.begin(), positions.end());
}

// An id adds 100, a tag with a class or a class alone 11, a tag alone 1 and ":Landscape" 1.
// "page:Landscape #ok item.big" thus gives 2 + 100 + 11 = 113.
void TPDAUIEngineStyleSheet::AddRule(const DString& selector, const DString& declarations, int order) {
  auto* rule = new Rule();
  rule->declarations = declarations;
  rule->order = order;
  Vector<DString> items(4, 4);
  selector.Separa_En_Palabras(" ", items, -1, false, selector.GetCodepage());
  for (int i = 0; i < items.count; ++i) {
    DString rest = items[i];
    SelectorItem item;
    // The suffix has to go first, because the id takes everything after '#': "#ok:Landscape" must
    // leave "ok". For the same reason a class is recognised only before the '#', as in
    // "button.big#ok".
    if (TextContains(rest, ":Landscape")) {
      rest.Sustituye(":Landscape", "", false);
      item.landscape = true;
      rule->specificity += 1;
    }
    int hash = rest.strchr('#');
    if (hash >= 0) {
      item.id = rest.SubString(hash + 1);
      rest = rest.SubString(0, hash);
      rule->specificity += 100;
    }
    if (rest.Length() > 0) {
      int dot = rest.strchr('.');
      if (dot >= 0) {
        item.tag = rest.SubString(0, dot);
        item.class_ = rest.SubString(dot + 1);
        rule->specificity += 11;
      } else {
        item.tag = rest;
        rule->specificity += 1;
      }
      item.tag.A_Minusculas(true);
    }
    rule->Inserta(&item);
  }
  rules.InsertaOrdenado(rule);
}

bool TPDAUIEngineStyleSheet::ItemMatches(const SelectorItem& item, TPDAUIEngineXml* node) {
  if (item.id.Length() > 0 && !Equals(node->FindAttribute("id"), item.id)) return false;
  if (item.tag.Length() > 0 && std::strcmp(node->tag.c_str(), item.tag.c_str()) != 0) return false;
  if (item.class_.Length() > 0 && !Equals(node->FindAttribute("class"), item.class_)) return false;
  if (item.landscape) {
    TPDAUIEngineSkinSettings* settings = TPDAUIEngineSkinSettings::Current;
    if (!settings || !settings->landscape) return false;
  }
  return true;
}

// The last item matches the node; each earlier one the nearest ancestor above the node
// matched before it, without backtracking.
bool TPDAUIEngineStyleSheet::Matches(const Rule& rule, TPDAUIEngineXml* node) {
  if (rule.count == 0 || !ItemMatches(*rule.slots[rule.count - 1], node)) return false;
  TPDAUIEngineXml* current = node;
  // Taking the nearest ancestor is enough, as it leaves the most nodes above for the remaining
  // items. The search starts at the parent, so one node cannot serve two items: "menu menu item"
  // needs two nested menus.
  for (int k = rule.count - 2; k >= 0; --k) {
    TPDAUIEngineXml* ancestor = current->parent;
    while (ancestor && !ItemMatches(*rule.slots[k], ancestor)) ancestor = ancestor->parent;
    if (!ancestor) return false;
    current = ancestor;
  }
  return true;
}

// fileAttributes names the attributes the page itself gave, which win over the sheet unless a
// declaration is "!important". Such a declaration also takes the name off the list: with
// width="10" in the page, "width:20" is skipped, "width:30 !important" sets 30, and a later plain
// "width:40" then sets 40.
void TPDAUIEngineStyleSheet::ApplyDeclarations(const Rule& rule, TPDAUIEngineXml* node,
                                               Vector<DString>& fileAttributes) {
  Vector<DString> parts(8, 8);
  rule.declarations.Separa_En_Palabras(";", parts, -1, false, rule.declarations.GetCodepage());
  for (int i = 0; i < parts.count; ++i) {
    DString part = parts[i];
    part.Saca_Espacios_AntesDespues();
    int colon = part.strchr(':');
    if (colon < 0) continue;
    DString name = part.SubString(0, colon);
    DString value = part.SubString(colon + 1);
    bool important = TextContains(value, "!important");
    if (important) {
      // The form with the leading space is removed first, so that "red !important" leaves "red"
      // without a trailing space.
      value.Sustituye(" !important", "", false);
      value.Sustituye("!important", "", false);
    }
    int fileIndex = -1;
    for (int f = 0; f < fileAttributes.count && fileIndex < 0; ++f)
      if (std::strcmp(fileAttributes.slots[f]->c_str(), name.c_str()) == 0) fileIndex = f;
    if (fileIndex >= 0) {
      if (!important) continue;
      fileAttributes.Elimina(fileIndex);
    }
    node->SetAttribute(name.c_str(), value.c_str());
  }
}

// A node is finished before its children, so an id or class that a rule gave it counts when the
// children's ancestors are matched. The index is rebuilt only when the number of rules differs
// from the one it was made for.
void TPDAUIEngineStyleSheet::Apply(TPDAUIEngineXml* node) {
  if (!node) return;
  if (index_.ruleCount != rules.count) IndexRules();
  ApplyMatchingRules(node);
  for (int i = 0; i < node->children.count; ++i) Apply(node->children.slots[i]);
}

// The rules in order, each matched against the node as the rules before it left it.
void TPDAUIEngineStyleSheet::ApplyMatchingRules(TPDAUIEngineXml* node) {
  // The names are collected before any rule runs; otherwise attributes set by the sheet would be
  // protected like the page's own.
  Vector<DString> fileAttributes(10, 10);
  node->GetAttributeNames(fileAttributes);
  std::vector<int> candidates;
  CandidatesFor(node, candidates);
  std::string idAndClass = IdAndClass(node);
  size_t next = 0;
  while (next < candidates.size()) {
    int r = candidates[next++];
    if (!Matches(*rules.slots[r], node)) continue;
    ApplyDeclarations(*rules.slots[r], node, fileAttributes);
    std::string now = IdAndClass(node);
    if (now == idAndClass) continue;
    idAndClass = now;
    CandidatesFor(node, candidates);
    // After a change of id or class the walk goes on with the first new candidate beyond r, so no
    // rule is applied twice and the loop must end. If rule 5 changes the class and the candidates
    // become 2, 3, 7 and 9, the next one tried is 7.
    next = size_t(std::upper_bound(candidates.begin(), candidates.end(), r) - candidates.begin());
  }
}
