// SolarEngineIntergration: the second analytics service, which receives the
// revenue of every ad impression. Started two seconds into the run.
#pragma once

#include <string>

#include "platform/Behaviour.h"

class SolarEngineIntergration : public kick::Behaviour {
 public:
  std::string AppId_Android;  // application keys (configuration)
  std::string AppId_iOS;
  std::string AppId;
  std::string UserCode;  // 16 hexadecimal digits passed as the user id (configuration)
  bool IsDebugAble = false;

  SolarEngineIntergration();
  void Awake() override;
  void Start() override;

 private:
  kick::Routine Initialise();
};
