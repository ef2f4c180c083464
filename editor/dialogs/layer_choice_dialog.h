// Which layer of a file with several (a GeoPackage of roads and junctions,
// a KML of folders): a list of the file's layers, each with its geometry and
// number of features, the first of the wanted kind chosen. OK takes the
// chosen one; Cancel imports nothing.
#pragma once

#include <QDialog>

#include <vector>

#include "editor/gis/vector_layer.h"

class QListWidget;

namespace zph::gis {

class LayerChoiceDialog : public QDialog {
  Q_OBJECT
 public:
  // `preferred` is chosen first: "Point" for receptors, "Line String" for links.
  LayerChoiceDialog(const QString& fileName, const std::vector<LayerSummary>& layers, const QString& preferred,
                    QWidget* parent = nullptr);

  int Chosen() const;  // index into the file's layers
  QListWidget* lstLayers() const { return list_; }

 private:
  QListWidget* list_;
};

}  // namespace zph::gis
