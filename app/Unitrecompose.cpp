/*
 * A dialog that drives a Recomposer held in FRecomposer. The user picks a paradigm file and an
 * output folder, and the Recompose button runs the recomposer over the data directory shown in the
 * top field. Progress and the final status appear in the status line. The Recompose button's
 * enabled state is taken from the recomposer after each paradigm read, each output choice and each
 * closing. Ending the dialog through done resets the recomposer and refreshes the button.
 */
#include "app/Unitrecompose.h"

#include "platform/ModalHooks.h"
#include "platform/QtGuard.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Read-only, so the text changes only through the dialog's code; the width leaves room for a long
// path.
QLineEdit* ReadOnlyEdit(QWidget* Parent) {
  auto* edit = new QLineEdit(Parent);
  edit->setReadOnly(true);
  edit->setMinimumWidth(360);
  return edit;
}

template <class Handler>
QPushButton* Button(const QString& Caption, QWidget* Parent, Handler OnClick) {
  auto* button = new QPushButton(Caption, Parent);
  // OnClick is captured by value so the handler outlives this function, and the inner lambda runs
  // it inside RunGuarded, like every button of the dialog; Parent as context drops the connection
  // when Parent is destroyed.
  QObject::connect(button, &QPushButton::clicked, Parent,
                   [OnClick] { RunGuarded([&] { OnClick(); }); });
  return button;
}

}  // namespace

Trecompose::Trecompose(QWidget* AOwner) : QDialog(AOwner) {
  setWindowTitle(QStringLiteral("recompose"));
  EditDataDir = ReadOnlyEdit(this);
  ButtonReadParadigm =
      Button(QStringLiteral("Read Paradigm"), this, [this] { ButtonReadParadigmClick(); });
  EditParadigmFileName = ReadOnlyEdit(this);
  ButtonSetOutput =
      Button(QStringLiteral("Set Output Dir"), this, [this] { ButtonSetOutputClick(); });
  EditOutput = ReadOnlyEdit(this);
  ButtonRecompose = Button(QStringLiteral("Recompose"), this, [this] { ButtonRecomposeClick(); });
  // UpdateRecomposeButton is the only place that enables it again, once the recomposer reports it
  // can run.
  ButtonRecompose->setEnabled(false);
  Editupdate = ReadOnlyEdit(this);
  Editupdate->setText(QStringLiteral("status = idle"));
  ButtonClose = Button(QStringLiteral("Close"), this, [this] { ButtonCloseClick(); });

  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Data directory"), this), 0, 0);
  layout->addWidget(EditDataDir, 0, 1);
  layout->addWidget(ButtonReadParadigm, 1, 0);
  layout->addWidget(EditParadigmFileName, 1, 1);
  layout->addWidget(ButtonSetOutput, 2, 0);
  layout->addWidget(EditOutput, 2, 1);
  layout->addWidget(ButtonRecompose, 3, 0);
  layout->addWidget(Editupdate, 3, 1);
  layout->addWidget(ButtonClose, 4, 1, Qt::AlignRight);
}

void Trecompose::ButtonReadParadigmClick() {
  TFileDialogRequest request;
  request.Kind = TFileDialogKind::fdOpen;
  request.Parent = this;
  const TFileDialogAnswer answer = ExecuteFileDialog(request);
  // A cancelled dialog leaves the field and the recomposer as they were.
  if (!answer.Accepted) return;
  // The name is shown even when reading fails; the warning then gives the recomposer's reason.
  EditParadigmFileName->setText(answer.FileName);
  if (!FRecomposer.ReadParadigm(answer.FileName))
    MessageDlg(FRecomposer.GetParadigmProblem(), TMsgDlgType::mtWarning, mbOKOnly);
  // Refreshed whether the read succeeded or not, so the button follows the recomposer's own
  // answer.
  UpdateRecomposeButton();
}

void Trecompose::ButtonSetOutputClick() {
  TFileDialogRequest request;
  request.Kind = TFileDialogKind::fdSave;
  request.Title = QStringLiteral("Choose a directory where the log file and new data will go");
  request.FileName = QStringLiteral("Recompose.log");
  // Only the folder is taken: nothing is written under the name, so
  // nothing is asked about a file of that name.
  request.OverwritePrompt = false;
  request.Parent = this;
  const TFileDialogAnswer answer = ExecuteFileDialog(request);
  if (!answer.Accepted) return;
  // Only the folder of the chosen name is kept: choosing /data/out/Recompose.log gives /data/out.
  const QString dir = QFileInfo(answer.FileName).absolutePath();
  // The data directory is handed over first, so that SetOutputDirectory can compare the two; a
  // refusal is reported as the directories having to differ.
  FRecomposer.SetDataDirectory(EditDataDir->text());
  if (FRecomposer.SetOutputDirectory(dir)) {
    EditOutput->setText(dir);
  } else {
    // Cleared on refusal, so the field never shows a folder the recomposer did not take.
    EditOutput->clear();
    MessageDlg(Recomposer::DirectoriesMustDiffer, TMsgDlgType::mtWarning, mbOKOnly);
  }
  UpdateRecomposeButton();
}

void Trecompose::ButtonRecomposeClick() {
  // Re-read at each run, so the field's text at the moment of the click is what is used.
  FRecomposer.SetDataDirectory(EditDataDir->text());
  // The callback writes each progress text into the status line while the run goes on; the
  // returned status then replaces the last of them.
  const QString status =
      FRecomposer.Recompose([this](const QString& text) { Editupdate->setText(text); });
  Editupdate->setText(status);
}

void Trecompose::ButtonCloseClick() {
  done(mrCancel);
}

void Trecompose::FormClose() {
  FRecomposer.Reset();
  UpdateRecomposeButton();
}

// Close, Escape and reject all end through done, so the reset happens in this one place.
void Trecompose::done(int Result) {
  FormClose();
  QDialog::done(Result);
}

void Trecompose::UpdateRecomposeButton() {
  ButtonRecompose->setEnabled(FRecomposer.RecomposeEnabled());
}
