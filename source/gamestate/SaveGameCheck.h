// The check a saved game passes before it replaces the running game: the whole text is read once, its
// blocks must close, its keys must name this game's provinces and countries, each once and all of them,
// and the game's own values must be there and readable.
#pragma once

#include "script/Persistent.h"

#include <string>
#include <vector>

class CCountry;

class CSaveGameCheck : public CPersistent
{
public:
	// Checks against a game of that many province ids (0 included) and that many countries (the
	// placeholder 0 included).
	CSaveGameCheck(int provinceCount, int countryCount);

	// False with the first problem, as "file:line: key "K": what", in error.
	bool Check(const std::string& text, const std::string& fileName, std::string& error);

	void ReadMember(CScriptReader& reader, int keyword) override;

	// The country whose tag the key of a save block is, exactly; null for none.
	static CCountry* FindCountry(const std::string& key);

private:
	// The first problem only is kept.
	void Fail(CScriptReader& reader, const std::string& what);
	void CheckValue(CScriptReader& reader, int keyword);
	void CheckProvince(CScriptReader& reader);
	void CheckCountry(CScriptReader& reader, int keyword);
	void CheckBlock(CScriptReader& reader);
	// A rebel faction's block, whose type this game must know.
	void CheckRebelFaction(CScriptReader& reader);

	int m_ProvinceCount;
	std::vector<bool> m_ProvincesSeen;
	std::vector<bool> m_CountriesSeen;
	std::vector<int> m_KeysSeen;
	std::string m_Key;
	std::string m_Problem;
};
