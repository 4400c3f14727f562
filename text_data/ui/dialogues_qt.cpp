/*
 * Puts the service's boxes on screen. Each method builds a modal Qt dialog over the active window,
 * runs it until it is closed, and turns the button pressed into the service's return type. The
 * close box counts as "Non" in Question and as a cancel in QuestionAnnulable.
 */
#include "text_data/ui/dialogues_qt.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace {

// Null when no window of the application is active; the box then opens on its own.
QWidget* Parent() { return QApplication::activeWindow(); }

}  // namespace

void DialoguesQt::Message(const QString& titre, const QString& texte, Icone icone) {
  // Critique falls to the last branch.
  const QMessageBox::Icon i = icone == Icone::Information     ? QMessageBox::Information
                              : icone == Icone::Avertissement ? QMessageBox::Warning
                                                              : QMessageBox::Critical;
  QMessageBox box(i, titre, texte, QMessageBox::Ok, Parent());
  box.exec();
}

bool DialoguesQt::Question(const QString& titre, const QString& texte) {
  QMessageBox box(QMessageBox::Question, titre, texte, QMessageBox::Yes | QMessageBox::No, Parent());
  box.setEscapeButton(QMessageBox::No);  // the close box means "Non"
  return box.exec() == QMessageBox::Yes;
}

std::optional<QString> DialoguesQt::Saisie(const QString& titre, const QString& invite, bool masque) {
  bool ok = false;
  const QString texte = QInputDialog::getText(Parent(), titre, invite, masque ? QLineEdit::Password : QLineEdit::Normal,
                                              QString(), &ok);
  // ok is false when the box is cancelled, which gives no value rather than an empty text.
  if (!ok) return std::nullopt;
  return texte;
}

std::optional<bool> DialoguesQt::QuestionAnnulable(const QString& titre, const QString& texte) {
  QMessageBox box(QMessageBox::Question, titre, texte, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                  Parent());
  // Escape and the close box then give Cancel, which ends as no value.
  box.setEscapeButton(QMessageBox::Cancel);
  const int r = box.exec();
  if (r == QMessageBox::Yes) return true;
  if (r == QMessageBox::No) return false;
  return std::nullopt;
}

QString DialoguesQt::ChoisitFichier(const QString& titre, const QString& dossier, const QString& filtre) {
  // Qt returns an empty text when the dialog is cancelled.
  return QFileDialog::getOpenFileName(Parent(), titre, dossier, filtre);
}
