// The skin XML reader on arbitrary bytes: parse, read attributes back, write the tree out
// and read the written form again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "uiengine/Xml.h"

namespace {

void Visit(TPDAUIEngineXml* node, int budget) {
  if (budget <= 0) return;
  Vector<DString> names(4, 4);
  node->GetAttributeNames(names);
  for (int i = 0; i < names.count; ++i) {
    const char* name = names[i].c_str();
    node->GetAttribute(name, "");
    node->GetAttributeInt(name, 7, 1.5f);
    node->GetAttributeFloat(name, 1.0f);
    node->GetAttributeBool(name, true);
  }
  for (int i = 0; i < node->children.count; ++i) Visit(node->children[i], budget - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<char[]> buffer(new char[size + 1]);
  std::memcpy(buffer.get(), data, size);
  buffer[size] = 0;
  TPDAUIEngineXml root;
  if (!root.Parse(buffer.get())) return 0;
  Visit(&root, 64);
  VectorP<TPDAUIEngineXml> all(8, 8, false);
  root.FindAllChildren("label", all);

  DString written = root.ToText(0);
  TPDAUIEngineXml again;
  again.Parse(written.data());
  TPDAUIEngineXml merged;
  merged.MergeFrom(&root);
  return 0;
}
