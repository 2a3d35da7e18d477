#pragma once
// A run of the dialogue against a scripted keyboard (program_run.h), with the
// state it held when it stopped: each run its own.

#include <memory>
#include <string_view>

#include "dialogue/dialogue_texts.h"
#include "dialogue/program_flow.h"
#include "dialogue/program_state.h"
#include "support/program_run.h"

struct DialogueRun : ScriptRun {
  std::shared_ptr<ProgramState> state;
};

inline DialogueRun RunDialogueKeys(std::string_view keys, const DialogueTexts& texts,
                                   DialogueSetup setup, Adapter adapter = Adapter::kPresent) {
  DialogueRun run;
  run.state = std::make_shared<ProgramState>();
  setup.state = run.state.get();
  static_cast<ScriptRun&>(run) = RunScript(
      [&texts, &setup](TextConsole& console, GraphicsScreen& graphics) {
        RunDialogue(console, graphics, texts, setup);
      },
      keys, adapter);
  return run;
}
