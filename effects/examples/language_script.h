#pragma once
// LanguageScript: the base of the utility scripts written in the engine's second scripting
// language. Each has an empty Main, which runs when the script starts.

#include "platform/object/component.h"

namespace effects {

class LanguageScript : public engine::Script {
 public:
  void Start() override { Main(); }
  void Main() {}
};

// Scripts with no fields and no behaviour.
class EmptyScriptA final : public LanguageScript {
 public:
  ENGINE_COMPONENT(EmptyScriptA)
};
class EmptyScriptB final : public LanguageScript {
 public:
  ENGINE_COMPONENT(EmptyScriptB)
};
class EmptyScriptC final : public LanguageScript {
 public:
  ENGINE_COMPONENT(EmptyScriptC)
};
class EmptyScriptD final : public LanguageScript {
 public:
  ENGINE_COMPONENT(EmptyScriptD)
};
class EmptyScriptE final : public LanguageScript {
 public:
  ENGINE_COMPONENT(EmptyScriptE)
  void Unused() {}
};

}  // namespace effects
