// A new text shown in a locked one-line box too small for it: the box sizes it down to the
// least size, then shows the notes from the start that fit and an ellipsis. Goal: under
// 16 ms (one frame) for a phrase of 300 notes, so that a long phrase shows at once. Each
// pass shows a text not shown before, so that no measure of an earlier one is reused.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontDatabase>

#include <memory>
#include <string>

#include "platform/forms/Control.h"
#include "platform/forms/Declaration.h"
#include "platform/forms/Form.h"
#include "platform/vb/Folders.h"

namespace {

void StartQt() {
  static int argc = 1;
  static char name[] = "bench_textfit";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  static const bool fonts = [] {
    for (const char* file : {"Shusha.ttf", "Shusha-Bold.ttf"})
      QFontDatabase::addApplicationFont(QString::fromStdString(vb::ShareFolderPath() + "/" + file));
    return true;
  }();
  (void)fonts;
}

void Settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace

static void BM_LongPhraseInALockedBox(benchmark::State& state) {
  StartQt();
  forms::FormSpec spec("TextFit", "Text fit", 98, {0, 0, 12000, 9000});
  spec.Label("cBefore", "Selected Pattern", {0, 240, 9600, 420});
  spec.TextBox("cPattern", {9600, 240, 2400, 420}).Locked().Font("Shusha", 16, true);
  auto form = std::make_unique<forms::Form>(spec);
  form->Show();
  Settle();
  std::string phrase;
  for (int64_t i = 0; i < state.range(0); ++i) phrase += i % 3 == 0 ? "ina,   " : i % 3 == 1 ? "Qa\\   " : "saaM   ";
  int64_t pass = 0;
  for (auto _ : state) form->Ctl("cPattern").SetText(std::to_string(pass++) + "   " + phrase);
  form.reset();
  Settle();
}
BENCHMARK(BM_LongPhraseInALockedBox)->Arg(20)->Arg(300)->Unit(benchmark::kMillisecond);
