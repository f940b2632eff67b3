#include "bike/AccidentCutScene.h"

#include "shell/PlayerPrefHandler.h"
#include "shell/SaveData.h"

using namespace kick;

namespace {
void ShowOnly(std::vector<Handle<GameObject>>& list, int index) {
  for (auto& g : list)
    if (g) g->SetActive(false);
  if (index >= 0 && index < int(list.size()) && list[size_t(index)]) list[size_t(index)]->SetActive(true);
}
}  // namespace

void AccidentCutScene::OnEnable() {
  int bike = PlayerPrefHandler::GetSelectedBus();
  ShowOnly(Bikes, bike);
  ShowOnly(PlayerCharacters, bike);
  // An index outside the lists (a bike or environment added later) shows none of them.
  if (SaveData::Instance) {
    int env = SaveData::Instance->selectedEnviroment;
    if (env >= 0 && env < int(Mode.size()) && Mode[size_t(env)]) Mode[size_t(env)]->SetActive(true);
  }
}
