/*
 * One index drives both the active flags and the label, so they agree after each ShowNext.
 */
#include "stock/utilities/activator_menu.h"

namespace stock {

const engine::MethodTable& ActivatorMenu::Table() {
  static const engine::MethodTable table =
      engine::MethodTable::Of<ActivatorMenu>().Add("ShowNext", &ActivatorMenu::ShowNext);
  return table;
}

void ActivatorMenu::Awake() {
  current = 0;
  label->text = objects[0]->name;
}

void ActivatorMenu::ShowNext() {
  // With three objects the index goes 0, 1, 2 and then back to 0.
  current = current + 1 >= objects.Length() ? 0 : current + 1;
  for (int i = 0; i < objects.Length(); ++i) objects[i]->SetActive(i == current);
  label->text = objects[current]->name;
}

}  // namespace stock
