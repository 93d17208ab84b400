// The skin's style rules (a small subset of CSS). Applying them writes their declarations
// into the matching nodes of a page's XML tree as ordinary attributes.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "base/DString.h"
#include "base/Vector.h"

class TPDAUIEngineXml;

class TPDAUIEngineStyleSheet {
 public:
  // One compound selector.
  class SelectorItem {
   public:
    DString id;              // required "id"; empty = any
    DString tag;             // required tag, lower case; empty = any
    DString class_;          // required whole "class" value; empty = any
    bool landscape = false;  // carried ":Landscape"
  };

  // The items of one selector, outermost ancestor first, with its declarations.
  class Rule : public Vector<SelectorItem> {
   public:
    Rule();
    DString declarations;
    int specificity = 0;
    int order = 0;  // line of the rule in the sheet
  };

  TPDAUIEngineStyleSheet();
  TPDAUIEngineStyleSheet(const TPDAUIEngineStyleSheet&) = delete;
  TPDAUIEngineStyleSheet& operator=(const TPDAUIEngineStyleSheet&) = delete;

  // Replaces every rule by those of the text.
  void Parse(const DString& text);
  // Applies the rules to the node and to all its descendants.
  void Apply(TPDAUIEngineXml* node);

  // Owning, sorted by ascending specificity, then ascending order.
  class RuleList : public VectorPO<Rule> {
   public:
    RuleList();
    int Compara(const Rule* a, const Rule* b) const override;
  };
  RuleList rules;

 private:
  void AddRule(const DString& selector, const DString& declarations, int order);
  static bool Matches(const Rule& rule, TPDAUIEngineXml* node);
  static bool ItemMatches(const SelectorItem& item, TPDAUIEngineXml* node);
  static void ApplyDeclarations(const Rule& rule, TPDAUIEngineXml* node, Vector<DString>& fileAttributes);
  void ApplyMatchingRules(TPDAUIEngineXml* node);

  // The rules a node may match, by what the last item of each requires of the node: its
  // id, else its class, else its tag; rules requiring none of them are tried everywhere.
  // A page's every node is matched against every rule otherwise. Positions in `rules`.
  struct RuleIndex {
    std::unordered_map<std::string, std::vector<int>> byId, byClass, byTag;
    std::vector<int> anyNode;
    int ruleCount = -1;  // the rules the index was made for
  };
  void IndexRules();
  // The positions of the rules the node may match, ascending (the order they apply in).
  void CandidatesFor(TPDAUIEngineXml* node, std::vector<int>& positions) const;
  RuleIndex index_;
};
