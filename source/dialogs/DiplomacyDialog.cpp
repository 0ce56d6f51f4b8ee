/*
 * Gives the default answer and plays the notification sound, staying silent without a sound system
 * or when the sound's index is negative.
 */
#include "dialogs/DiplomacyDialog.h"

#include "core/SoundSystem.h"

void CDiplomacyDialog::PlayNotifySound()
{
	CSoundSystem* sounds = GetSoundSystem();
	if (sounds == nullptr)
		return;
	const std::int32_t index = sounds->GetSoundIndex("diplomatic_notified", true);
	if (index >= 0)
		sounds->PlayIfIdle(index);
}

void CDiplomacyDialog::AnswerByDefault()
{
	if (AcceptsByDefault())
		OnAgree();
	else
		OnDecline();
}
