#pragma once

#include <QObject>

class TSedDataView;

// The open data viewers' one way up (interaction role): a viewer asks here
// to be closed and says here that it closes; the main window and the
// comparison, which hold the registry, act on that. A viewer so knows
// nothing of the windows that list it.
class ViewerRegistry : public QObject {
  Q_OBJECT

 public:
  explicit ViewerRegistry(QObject* Parent = nullptr) : QObject(Parent) {}

  // False when no window takes close requests: the viewer then closes
  // itself.
  bool RequestClose(TSedDataView* Viewer);
  void AnnounceClosing(TSedDataView* Viewer);

 signals:
  // The window that shows Viewer closes it (later, when Viewer asked from
  // a handler of its own).
  void CloseRequested(TSedDataView* Viewer);
  // Viewer stops: whoever lists it drops it.
  void Closing(TSedDataView* Viewer);
};
