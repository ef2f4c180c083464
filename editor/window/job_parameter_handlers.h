// The Job Parameters page's own handlers: the title, roughness and altitude
// boxes store their value when left; the roughness classes and run types act
// when chosen; the pollutant options set the pollutant type, and the name,
// molecular weight and velocity boxes store their values when left (each
// value checked against its range, the unit in the message); Edit >
// Cut/Copy/Paste on this page go to the focused box as the platform's keystroke.
//
// "Left" is a focus move to another control of the editor. Switching to
// another application or opening a dialog over the window is not leaving.
#pragma once

#include <QObject>
#include <QString>

namespace zph {

class MainWindow;

// Roughness class options, their box text and Z0.
struct RoughnessClass {
  const char* option;  // objectName
  const char* boxText;
  float z0;            // < 0: Other, Z0 unchanged until the box is left
};

class JobParameterHandlers : public QObject {
  Q_OBJECT
 public:
  explicit JobParameterHandlers(MainWindow& window);

  // The leave handlers, also run by the event filter.
  void TitleLeft();
  void RoughnessLeft();
  void AltitudeLeft();
  void PollutantNameLeft();
  // A pollutant value box left: checked under `key`, stored in `field`.
  void PollutantValueLeft(QWidget* box, const char* key, float& field);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RoughnessChosen(const RoughnessClass& choice);
  void PollutantChosen(int option);
  void BackToBox(QWidget* box);

  MainWindow& window_;
  QObject* focused_ = nullptr;  // the box that has the focus, if any
};

}  // namespace zph
