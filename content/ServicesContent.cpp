#include "content/ServicesContent.h"

#include "platform/GameObject.h"
#include "services/MaxAdsManager.h"

using namespace kick;

void BuildServiceObjects() {
  if (MaxAdsManager::instance) return;
  GameObject::Create("MaxAdsManager")->AddComponent<MaxAdsManager>();
}
