/*
 * Turns user actions on the first page into changes of the job. Radio buttons act through their
 * toggled signal and text boxes through a focus event filter, and both run inside a named step of
 * the window's history. A leave handler reads its box, cuts or checks the text, then writes the
 * job field and raises the unsaved flag. A refused number instead leads back to its box through a
 * helper that also copes with a page switch in progress. The filter depends on one piece of shared
 * state, the box currently regarded as focused.
 */
#include "editor/window/job_parameter_handlers.h"

#include <cfloat>
#include <cmath>

#include <QFocusEvent>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>

#include "editor/checks/check_data.h"
#include "editor/job/job_history.h"
#include "editor/job/job_model.h"
#include "editor/jobfile/typed_numbers.h"
#include "editor/platform/platform.h"
#include "editor/window/main_window.h"
#include "editor/window/text_box.h"

namespace zph {

namespace {

constexpr RoughnessClass kRural{"optRural", "10.0", 10.0f};
constexpr RoughnessClass kSuburban{"optSuburban", "100.0", 100.0f};
constexpr RoughnessClass kCBD{"optCBD", "400.0", 400.0f};
// The negative z0 is a marker and is never stored; it tells RoughnessChosen to open the box for
// typing.
constexpr RoughnessClass kOtherRoughness{"optOtherRoughness", "<Enter>", -1.0f};

constexpr const char* kEnter = "<Enter>";

// The name each pollutant type gets when chosen, unless the job names its
// pollutant otherwise, and the molecular weight the model gives it (0: the
// job's own).
struct PollutantDefaults {
  const char* name;
  float molecularWeight;
};
// The order is binding: the index is the option number passed to PollutantChosen, and index + 1
// becomes PTYP. Rows must therefore match the button array in the constructor.
constexpr PollutantDefaults kPollutants[] = {
    {"Carbon Monoxide", 28.0f},
    {"Nitrogen Dioxide", 46.0f},
    {"Inert Gas", 0},
    {"Suspended Particulate", 0},
};

// True when the name may be replaced by another default: it is blank or exactly one of the table's
// names, trailing spaces aside. "Inert Gas  " counts as a default, while "inert gas" differs in
// case and is kept as the user's own.
bool IsDefaultName(const std::string& name) {
  std::string trimmed = name;
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
  if (trimmed.empty()) return true;
  for (const PollutantDefaults& p : kPollutants)
    if (trimmed == p.name) return true;
  return false;
}

// Choosing one radio button also switches the previous one off, and both emit toggled; only the
// "on" signal runs the handler, so one choice gives one call. The connection ends when `context`
// is destroyed.
void WhenChosen(QRadioButton* option, QObject* context, std::function<void()> handler) {
  QObject::connect(option, &QRadioButton::toggled, context, [handler](bool on) {
    if (on) handler();
  });
}

}  // namespace

// The window's page 1 controls must exist before this runs, since they are looked up and connected
// here. The window becomes the parent and so owns this object.
JobParameterHandlers::JobParameterHandlers(MainWindow& window)
    : QObject(&window), window_(window) {
  for (QWidget* box : {static_cast<QWidget*>(window.txtJobTitle()),
                       static_cast<QWidget*>(window.txtRoughness()),
                       static_cast<QWidget*>(window.txtAltitude()),
                       static_cast<QWidget*>(window.txtPollutantName()),
                       static_cast<QWidget*>(window.txtMolecularWt()),
                       static_cast<QWidget*>(window.txtSettlingVel()),
                       static_cast<QWidget*>(window.txtDepositionVel())})
    box->installEventFilter(this);

  // The lambdas keep these pointers after the loop ends, which works because the classes are
  // constants with static lifetime.
  for (const RoughnessClass* choice : {&kRural, &kSuburban, &kCBD, &kOtherRoughness}) {
    auto* option = window.findChild<QRadioButton*>(QString::fromLatin1(choice->option));
    WhenChosen(option, this, [this, choice] {
      window_.history().Apply(QStringLiteral("Roughness"), [this, choice](JobModel&) { RoughnessChosen(*choice); });
    });
  }

  QRadioButton* const runTypes[] = {window.optStandard(), window.optMultiRun(), window.optWorstCase(),
                                    window.optHybrid()};
  // Run types count from 1, array slots from 0: rtyp 3 belongs to optWorstCase in slot 2.
  for (int rtyp = 1; rtyp <= 4; ++rtyp) {
    WhenChosen(runTypes[rtyp - 1], this, [this, rtyp] {
      window_.history().Apply(QStringLiteral("Run Type"), [this, rtyp](JobModel&) { window_.ApplyRunType(rtyp); });
    });
  }

  QRadioButton* const pollutants[] = {window.optCO(), window.optNO2(), window.optInertGas(),
                                      window.optParticulate()};
  for (int option = 0; option < 4; ++option)
    WhenChosen(pollutants[option], this, [this, option] {
      window_.history().Apply(QStringLiteral("Pollutant"), [this, option](JobModel&) { PollutantChosen(option); });
    });
}

bool JobParameterHandlers::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    focused_ = watched;
  } else if (event->type() == QEvent::FocusOut && watched == focused_) {
    // Only a box that had the focus can be left: a focus moved on again
    // while it was still arriving never reached the box.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // For these two reasons focused_ stays set, so the box still counts as entered and its value
    // is stored at the later, real leave.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      // Cleared before the handler runs: BackToBox may focus the same box again, and that FocusIn
      // must be able to set focused_ without being wiped afterwards.
      focused_ = nullptr;
      JobHistory& history = window_.history();
      if (watched == window_.txtJobTitle())
        history.Apply(QStringLiteral("Job Title"), [this](JobModel&) { TitleLeft(); });
      else if (watched == window_.txtRoughness())
        history.Apply(QStringLiteral("Roughness"), [this](JobModel&) { RoughnessLeft(); });
      else if (watched == window_.txtAltitude())
        history.Apply(QStringLiteral("Altitude"), [this](JobModel&) { AltitudeLeft(); });
      else if (watched == window_.txtPollutantName())
        history.Apply(QStringLiteral("Pollutant Name"), [this](JobModel&) { PollutantNameLeft(); });
      else if (watched == window_.txtMolecularWt())
        history.Apply(QStringLiteral("Molecular Weight"), [this](JobModel& job) {
          PollutantValueLeft(window_.txtMolecularWt(), "MOLWT", job.MOLWT);
        });
      else if (watched == window_.txtSettlingVel())
        history.Apply(QStringLiteral("Settling Velocity"), [this](JobModel& job) {
          PollutantValueLeft(window_.txtSettlingVel(), "VS", job.VS);
        });
      else if (watched == window_.txtDepositionVel())
        history.Apply(QStringLiteral("Deposition Velocity"), [this](JobModel& job) {
          PollutantValueLeft(window_.txtDepositionVel(), "VD", job.VD);
        });
    }
  }
  // The base filter returns false, so the box still gets its own focus event after the value was
  // handled.
  return QObject::eventFilter(watched, event);
}

void JobParameterHandlers::TitleLeft() {
  JobModel& job = window_.job();
  job.unsavedChanges = true;
  // Latin-1 takes one byte a character, so the cut at 40 characters also limits the stored title
  // to 40 bytes. The box is rewritten only if something was cut.
  const QString title = window_.txtJobTitle()->text().left(40);
  if (title != window_.txtJobTitle()->text()) window_.txtJobTitle()->setText(title);
  job.JOB.Set(title.toLatin1().toStdString());
}

// Returns the user to a box whose value was refused, at once and again from the event loop. On a
// switch from page 1 to 3, ShowPage has already made 3 current; selecting 1 here makes it notice
// the change and stop before hiding page 1.
void JobParameterHandlers::BackToBox(QWidget* box) {
  if (window_.CurrentTab() != 1) window_.SelectTab(1);
  box->setFocus(Qt::OtherFocusReason);
  // A box is also left when its page is being hidden by a page switch that
  // is still under way; once that switch is done, show the page again.
  QPointer<QWidget> target(box);
  QMetaObject::invokeMethod(
      this,
      [this, target] {
        // The box may have been destroyed before the queued call runs; QPointer is null then.
        if (!target) return;
        if (window_.CurrentTab() != 1) window_.SelectTab(1);
        if (!target->hasFocus()) target->setFocus(Qt::OtherFocusReason);
      },
      Qt::QueuedConnection);
}

void JobParameterHandlers::RoughnessLeft() {
  const QString text = window_.txtRoughness()->text();
  const double value = LeadingNumber(text.toStdString());
  // Z0 is a 32-bit real: a value beyond its range would reach the job file
  // as a text that is no number, so it is refused like one of 0 or less.
  const bool storable = std::fabs(value) <= FLT_MAX;
  // The placeholder is exempt, so choosing Other and moving on raises no message. A refused text
  // such as "0" or "1e39" (FLT_MAX is about 3.4e38) stays in the box for correction, and Z0 keeps
  // its old value.
  if ((value <= 0 || !storable) && text != QLatin1String(kEnter)) {
    window_.platform().MsgBox(
        QStringLiteral("Please enter an Aerodynamic Roughness Coefficient between 1 and 999"),
        window_.ProgramTitle(), MsgButtons::OK, MsgIcon::Exclamation);
    BackToBox(window_.txtRoughness());
    return;
  }
  window_.job().unsavedChanges = true;
  window_.job().Z0 = static_cast<float>(value);
}

void JobParameterHandlers::AltitudeLeft() {
  JobModel& job = window_.job();
  const QString text = window_.txtAltitude()->text();
  if (CheckData(window_.platform(), job, window_.ProgramTitle(), text, QStringLiteral("ALT"))) {
    job.ALT = static_cast<float>(LeadingNumber(text.toStdString()));
  } else {
    // Unlike the roughness box, a refusal here resets both box and job to 0, so the two agree, and
    // the job is marked changed either way.
    window_.txtAltitude()->setText(QStringLiteral("0"));
    job.ALT = 0;
    BackToBox(window_.txtAltitude());
  }
  job.unsavedChanges = true;
}

// Suburban, for example, shows "100.0", locks the box and stores 100; Other shows the placeholder,
// unlocks the box and leaves Z0 alone.
void JobParameterHandlers::RoughnessChosen(const RoughnessClass& choice) {
  JobModel& job = window_.job();
  const bool other = choice.z0 < 0;
  window_.txtRoughness()->setText(QString::fromLatin1(choice.boxText));
  window_.txtRoughness()->setEnabled(other);
  if (!other) job.Z0 = choice.z0;
  job.unsavedChanges = true;
}

void JobParameterHandlers::PollutantChosen(int option) {
  JobModel& job = window_.job();
  const PollutantDefaults& defaults = kPollutants[option];
  job.PTYP = static_cast<std::int16_t>(option + 1);
  // A name the user typed survives a change of type; only a blank or default one follows the
  // option.
  if (IsDefaultName(job.POLLUTANT.str())) job.POLLUTANT.Set(defaults.name);
  // A weight of 0 in the table keeps the job's value: going from Carbon Monoxide to Inert Gas
  // leaves MOLWT at 28.
  if (defaults.molecularWeight > 0) job.MOLWT = defaults.molecularWeight;
  job.unsavedChanges = true;
  // Both calls display the job, so they come after its fields are set.
  window_.ShowPollutant();
  window_.ShowRunColumns();  // the ambient row or the chemistry rows
}

void JobParameterHandlers::PollutantNameLeft() {
  JobModel& job = window_.job();
  const QString name = window_.txtPollutantName()->text().left(30);
  if (name != window_.txtPollutantName()->text()) window_.txtPollutantName()->setText(name);
  job.POLLUTANT.Set(name.toLatin1().toStdString());
  job.unsavedChanges = true;
}

// `box` must be a TextBox, as the cast is unchecked, and `field` must belong to the window's job,
// whose unsaved flag is raised here. A refusal changes neither the field nor the flag.
void JobParameterHandlers::PollutantValueLeft(QWidget* box, const char* key, float& field) {
  auto* text = static_cast<TextBox*>(box);
  JobModel& job = window_.job();
  if (!CheckData(window_.platform(), job, window_.ProgramTitle(), text->text(), QString::fromLatin1(key))) {
    text->setText(QString::fromStdString(DisplayText(field)));  // the value in force stays
    BackToBox(box);
    return;
  }
  field = static_cast<float>(LeadingNumber(text->text().toStdString()));
  job.unsavedChanges = true;
}

}  // namespace zph
