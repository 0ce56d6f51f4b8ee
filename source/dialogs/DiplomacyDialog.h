// The base of the diplomatic requests and the loan dialogs: a dialog with the answer given when the player does
// not open it, and the sound that announces it.
#pragma once

#include "dialogs/Dialog.h"

class CDiplomacyDialog : public CDialog
{
public:
	using CDialog::CDialog;

	// Agree when true, decline when false; no request agrees unopened.
	virtual bool AcceptsByDefault() const { return false; }
	// The answer given without opening it: OnAgree when it accepts by default, else OnDecline.
	void AnswerByDefault();
	// Left unanswered past its time: the default answer; a request also tells the player in the message log.
	virtual void Lapse() { AnswerByDefault(); }
	// Plays "diplomatic_notified" unless it is playing already.
	virtual void PlayNotifySound();
};
