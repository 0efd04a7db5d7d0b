/*
 * Start takes one snapshot of the renderers, goes over it once per pair, swaps the matching slots
 * and logs the totals at the end. sources and replacements are parallel lists kept across all
 * pairs: the same index links a material to its copy, so meeting that same material again reuses
 * the copy. Slots are read after earlier pairs have assigned theirs, so with pairs A to B and B to
 * C, a slot that began with A ends with C.
 */
#include "stock/utilities/shader_swapper.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/object/game_object.h"
#include "platform/object/prefab.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"
#include "stock/utilities/utility_names.h"

namespace stock {

using engine::AssetRef;
using engine::Material;
using engine::ToText;

void ShaderSwapper::Start() {
  const auto renderers = engine::Object::FindObjectsOfType<engine::Renderer>();
  engine::Debug::Log(ToText(static_cast<int>(renderers.size())) + std::string(RendererCountText));

  std::vector<AssetRef<Material>> sources;
  std::vector<AssetRef<Material>> replacements;
  int slotsReplaced = 0;
  int materialsCreated = 0;
  for (const ShaderPair& pair : pairs.items) {
    for (const auto& renderer : renderers) {
      // Stays empty until a slot matches, so a renderer without a match is neither given its own
      // material copies nor written back.
      std::optional<engine::Array<AssetRef<Material>>> instanced;
      const int slots = renderer->sharedMaterials().Length();
      for (int i = 0; i < slots; ++i) {
        const AssetRef<Material> material = renderer->sharedMaterials()[i];  // read afresh per slot
        if (material->shader != pair.fromShader) continue;
        if (!instanced) instanced = renderer->materials();
        auto source = std::find(sources.begin(), sources.end(), material);
        if (source == sources.end()) {
          auto copy = AssetRef<Material>::Make(*material);
          copy->name = material->name + std::string(engine::kCloneSuffix);
          copy->shader = pair.toShader;
          sources.push_back(material);
          replacements.push_back(copy);
          ++materialsCreated;
          // push_back may have moved the storage and made the iterator invalid, so it is taken
          // again; its offset then also indexes replacements.
          source = sources.end() - 1;
        }
        const AssetRef<Material>& replacement =
            replacements[static_cast<std::size_t>(source - sources.begin())];
        engine::Debug::Log(std::string(SlotSwapTextA) + renderer->gameObject().name +
                           std::string(SlotSwapTextB) + ToText(i) + std::string(SlotSwapTextC) +
                           replacement->name);
        (*instanced)[i] = replacement;
        ++slotsReplaced;
      }
      // The swaps above changed only the local array; they reach the renderer here, once for all
      // its slots.
      if (instanced) renderer->set_materials(*instanced);
    }
  }
  engine::Debug::Log(ToText(slotsReplaced) + std::string(SlotsReplacedText));
  engine::Debug::Log(ToText(materialsCreated) + std::string(MaterialsCreatedText));
  for (std::size_t k = 0; k < sources.size(); ++k)
    engine::Debug::Log(sources[k]->name + std::string(NameShaderSeparator) + sources[k]->shader->name +
                       std::string(SwapArrowText) + replacements[k]->name + std::string(NameShaderSeparator) +
                       replacements[k]->shader->name + std::string(SummaryLineEnd));
}

}  // namespace stock
