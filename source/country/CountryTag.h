// The three-letter name by which every country is known, with its index in the country database.
#pragma once

#include <cstring>
#include <string>

class CCountry;

class CCountryTag
{
public:
	// "---" with index 0: no country.
	CCountryTag() { SetNone(); }
	// Copies the first three letters of the text as they stand.
	CCountryTag(const char* letters, int index);

	void SetNone();
	// Not "---" (index 0) and not "XXX".
	bool IsValid() const { return m_Index != 0 && !HasInvalidLetters(); }
	bool IsRebel() const { return LettersAre("REB"); }
	bool HasInvalidLetters() const { return LettersAre("XXX"); }

	const char* GetLetters() const { return m_Letters; }
	std::string GetText() const { return m_Letters; }
	int GetIndex() const { return m_Index; }

	// The country of the database at the tag's index; null for "XXX".
	CCountry* GetCountry() const;
	// The localised name and adjective the country database read for these letters; empty for letters it never read.
	const std::string& GetName() const;
	const std::string& GetAdjective() const;

	bool operator==(const CCountryTag& other) const { return m_Index == other.m_Index; }

private:
	// The letters and their closing zero at once: asked on every validity check, so kept inline.
	bool LettersAre(const char (&letters)[4]) const { return std::memcmp(m_Letters, letters, sizeof(m_Letters)) == 0; }

	char m_Letters[4];
	int m_Index = 0;
};
