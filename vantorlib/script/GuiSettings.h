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
	// Whether the player's language is known: chosen on the language screen, or named by the settings file (on the
	// language screen, in the settings or by hand), though the file lacks the flag that it was chosen, as the files a
	// run without a screen writes do. The flag is written as it was read or set.
	bool HasSetLanguage() const { return m_HasSetLanguage || m_LanguageNamed; }
	void SetHasSetLanguage(bool hasSet) { m_HasSetLanguage = hasSet; }

	// The keyword of a language number from 1 to 13, or 0; and the number of a language keyword, or 0.
	static int GetLanguageKeyword(int language);
	static int GetLanguageNumber(int keyword);

private:
	CTextAttributes m_TextAttributes;
	bool m_HasSetLanguage = false;
	bool m_LanguageNamed = false;
};
