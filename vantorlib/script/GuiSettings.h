// The interface part of the settings file: the player's language.
#pragma once

#include "script/Persistent.h"
#include "core/TextAttributes.h"

class CGuiSettings : public CPersistent
{
public:
	CGuiSettings();

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int key) override;

	void SetLanguage(int language) { m_TextAttributes.language = language; }
	int GetLanguage() const { return m_TextAttributes.language; }
	// The selector with which the game renders its localised texts.
	const CTextAttributes& GetTextAttributes() const { return m_TextAttributes; }
	bool HasSetLanguage() const { return m_HasSetLanguage; }
	void SetHasSetLanguage(bool hasSet) { m_HasSetLanguage = hasSet; }

	// The keyword of a language number from 1 to 13, or 0; and the number of a language keyword, or 0.
	static int GetLanguageKeyword(int language);
	static int GetLanguageNumber(int keyword);

private:
	CTextAttributes m_TextAttributes;
	bool m_HasSetLanguage = false;
};
