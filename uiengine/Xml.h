// The UI engine's own small XML reader and writer: elements, double-quoted attributes,
// text and the two entities &lt; and &gt;; comments, declarations and processing
// instructions are skipped. Every text file of a skin is read through it.
#pragma once

#include "base/DString.h"
#include "base/Vector.h"

class TPDAUIEngineXml {
 public:
  TPDAUIEngineXml();
  ~TPDAUIEngineXml();
  TPDAUIEngineXml(const TPDAUIEngineXml&) = delete;
  TPDAUIEngineXml& operator=(const TPDAUIEngineXml&) = delete;

  // The deepest nesting followed, the root being at depth 0; element trees loaded from
  // skin files keep to it as well, so that loading them cannot exhaust the stack.
  static constexpr int kMaxDepth = 512;

  // Parses a whole zero-terminated document into this node, which becomes the root. The
  // buffer is rewritten in place during the call; the tree keeps copies. False when the
  // buffer holds no element, the root's end tag names another element, or the document
  // nests deeper than the parser follows.
  bool Parse(char* text);
  // One element at *position (its '<'); on return *position is its final '>' or the end.
  bool ParseElement(char* text, int* position, int length, int depth);

  DString GetAttribute(const char* name, const char* defaultValue);
  // The stored value of the first attribute of that name, or null; valid until the
  // attribute list changes.
  const char* FindAttribute(const char* name) const;
  // (value or default) x scale, formed in single precision and truncated toward zero.
  int GetAttributeInt(const char* name, int defaultValue, float scale);
  float GetAttributeFloat(const char* name, float defaultValue);
  bool GetAttributeBool(const char* name, bool defaultValue);
  // Replaces the attribute and moves it to the end of the order.
  void SetAttribute(const char* name, const char* value);
  void GetAttributeNames(Vector<DString>& names);

  TPDAUIEngineXml* FindChild(const char* tag);
  void FindChildren(const char* tag, VectorP<TPDAUIEngineXml>& list);
  void FindAllChildren(const char* tag, VectorP<TPDAUIEngineXml>& list);
  DString GetChildAttribute(const char* childTag, const char* name, const char* defaultValue);
  void MergeFrom(TPDAUIEngineXml* other);
  DString ToText(int depth);

  DString tag;                        // "#text" for a text run held as a child
  Vector<DString> attributes;         // "name=value", in the order read or set
  VectorP<TPDAUIEngineXml> children;  // owning, in document order
  DString text;
  TPDAUIEngineXml* parent;  // not owned; null for a root

 private:
  bool ParseNode(char* text, int* position, int length, int depth, bool* tooDeep);
  int ParseAttributes(char* text, int position, int length);
  bool ParseContent(char* text, int* position, int length, int depth, bool* tooDeep);
  void FoldSoleText();
};
