/*
 * Passes viewers' close requests and closing notices on to whatever connected to the registry's
 * signals.
 */
#include "app/ViewerRegistry.h"

#include <QMetaMethod>

bool ViewerRegistry::RequestClose(TSedDataView* Viewer) {
  if (!isSignalConnected(QMetaMethod::fromSignal(&ViewerRegistry::CloseRequested))) return false;
  emit CloseRequested(Viewer);
  return true;
}

void ViewerRegistry::AnnounceClosing(TSedDataView* Viewer) {
  emit Closing(Viewer);
}
