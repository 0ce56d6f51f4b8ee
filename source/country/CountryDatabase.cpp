/*
 * Builds and owns the table of countries and finds them by tag. Load gives each key the next free
 * index, files its tag in a bucket for lookup by text and stores its localised names; once all
 * countries are read, a second pass resolves their friends and sizes their relations. The colour
 * and revolt readers look tags up in the same buckets, so they need Load to have run before. The
 * countries are held by raw pointer and deleted in Clear, which both a new Load and the destructor
 * call.
 */
#include "country/CountryDatabase.h"

#include "core/FileException.h"
#include "core/Log.h"
#include "country/Country.h"
#include "rules/DataFile.h"
#include "rules/DirectorySettings.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

#include <cctype>
#include <utility>
#include <strings.h>

namespace
{
CountryDatabase* s_CountryDatabase = nullptr;

constexpr int TAG_LENGTH = 3;
const char* const NO_COUNTRY = "---";
const char* const INVALID_TAG = "XXX";
const char* const REBELS = "REB";
// Gives the name getters something lasting to refer to when the letters are unknown.
const std::string EMPTY;

// Reads the three colour slots of one country's block of "country_colors.txt".
class CCountryColorReader : public CPersistent
{
public:
	explicit CCountryColorReader(CCountry* country) : m_Country(country) {}

	void ReadMember(CScriptReader& reader, int keyword) override
	{
		int slot = -1;
		if (keyword == KEYWORD_COLOR1)
			slot = 0;
		else if (keyword == KEYWORD_COLOR2)
			slot = 1;
		else if (keyword == KEYWORD_COLOR3)
			slot = 2;
		if (slot < 0)
		{
			reader.SkipUnexpected();
			return;
		}
		CColor color;
		// The colour is read even when there is no country, so that the reader still moves past
		// it.
		if (CCountry::ReadColor(reader, color) && m_Country != nullptr)
			m_Country->SetColorSlot(slot, color);
	}
	void PostRead() override {}

private:
	// Null when the block's key names no known country.
	CCountry* m_Country;
};

// Lets the reading loops stop at a closing brace, at the end token or when nothing more can be
// peeked, before they ask for another statement.
bool AtBlockEnd(CScriptReader& reader)
{
	CLexer& lexer = reader.GetLexer();
	return !lexer.Peek() || lexer.GetToken().type == TOKEN_CLOSE_BRACE || lexer.GetToken().type == TOKEN_END;
}
}

CountryDatabase* CountryDatabase::GetInstance()
{
	if (!s_CountryDatabase)
		s_CountryDatabase = new CountryDatabase();
	return s_CountryDatabase;
}

CountryDatabase* CountryDatabase::GetInstanceIfCreated()
{
	return s_CountryDatabase;
}

void CountryDatabase::DestroyInstance()
{
	// The pointer is reset after the delete, so code that runs while the countries go still finds
	// this database. A later GetInstance makes a new, empty one.
	delete s_CountryDatabase;
	s_CountryDatabase = nullptr;
}

CountryDatabase::CountryDatabase() = default;

CountryDatabase::~CountryDatabase()
{
	Clear();
}

void CountryDatabase::Clear()
{
	// A unit leaving its province may recompute the blockade of a port, which asks the port's owner: every
	// country still stands while the units go.
	for (CCountry* country : m_Countries)
		country->DeleteUnits();
	for (CCountry* country : m_Countries)
		delete country;
	m_Countries.clear();
	// Tags left in the buckets would make the next Load reject every country as a duplicate.
	for (CList<CCountryTag>& bucket : m_Buckets)
		bucket.ListClear();
	m_Names.clear();
	m_Adjectives.clear();
}

// The text must have at least three characters. For "REB" the sum is 82 + 69 + 66 = 217, which
// gives bucket 25; the order of the letters does not matter. The cast to unsigned char is needed
// because std::toupper is undefined for negative values.
int CountryDatabase::GetBucket(const char* text)
{
	unsigned sum = 0;
	for (int i = 0; i < TAG_LENGTH; ++i)
		sum += static_cast<unsigned>(std::toupper(static_cast<unsigned char>(text[i])));
	return static_cast<int>(sum % BUCKET_COUNT);
}

CCountryTag CountryDatabase::FindTag(const std::string& text) const
{
	// Shorter text is turned away here because GetBucket reads three characters without looking
	// for the end.
	if (text.size() >= TAG_LENGTH)
	{
		for (const CCountryTag& tag : m_Buckets[GetBucket(text.c_str())])
		{
			if (strncasecmp(tag.GetLetters(), text.c_str(), TAG_LENGTH) == 0)
				return tag;
		}
	}
	return CCountryTag();
}

CCountry* CountryDatabase::GetCountry(const CCountryTag& tag) const
{
	const int index = tag.GetIndex();
	return index >= 0 && index < GetCount() ? m_Countries[static_cast<std::size_t>(index)] : nullptr;
}

CCountryTag CountryDatabase::FindValidTag(const std::string& text) const
{
	const CCountryTag tag = FindTag(text);
	return tag.IsValid() ? tag : CCountryTag();
}

void CountryDatabase::AddToBucket(const CCountryTag& tag)
{
	m_Buckets[GetBucket(tag.GetLetters())].PushBack(tag);
}

CCountry& CountryDatabase::AddCountry(const std::string& letters)
{
	// The count before the push becomes the index, so tag and place agree. The country lives on
	// the heap, so the returned reference holds while the vector grows.
	const CCountryTag tag(letters.c_str(), GetCount());
	m_Countries.push_back(new CCountry(tag));
	return *m_Countries.back();
}

void CountryDatabase::Load(CScriptReader& reader, const CUnitGraphics::EntityTypeLookup& entityTypes)
{
	Clear();
	// The placeholder must come first to get index 0. It goes into no bucket, as FindTag falls
	// back to a default tag. The invalid tag is the reverse: it has a bucket entry but no country.
	AddCountry(NO_COUNTRY);
	AddToBucket(CCountryTag(INVALID_TAG, -1));
	while (!AtBlockEnd(reader) && reader.ReadStatement())
	{
		const std::string letters = reader.GetKey().text;
		if (letters.size() != TAG_LENGTH)
		{
			CLog("countrydatabase", __LINE__, LOG_ERROR) << "Not a country tag ==>'" << letters << "'<== in "
														 << reader.GetFileName() << " # " << reader.GetLine() << std::endl;
			reader.SkipValue();
			continue;
		}
		// The first definition of a tag stands; the value of a later one is skipped whole, so
		// reading goes on at the next key.
		if (FindTag(letters).IsValid())
		{
			CLog("countrydatabase", __LINE__, LOG_ERROR) << "Duplicate Country Tag - " << letters << std::endl;
			reader.SkipValue();
			continue;
		}
		CCountry& country = AddCountry(letters);
		AddToBucket(country.GetTag());
		m_Names[letters] = LocaliseKey(letters);
		m_Adjectives[letters] = LocaliseKey(letters + "_ADJ");
		if (reader.GetValue().type == TOKEN_OPEN_BRACE)
			reader.ReadObject(country);
		else
			ReadCountryFile(country, reader.GetValue().text);
		country.BuildUnitGraphics(entityTypes);
	}
	if (!reader.IsOk())
		reader.ReportErrors();
	// A country file may name friends that the file list reads later; relations need every country.
	for (CCountry* country : m_Countries)
	{
		country->ResolveHistoricalFriends();
		country->InitRelations(GetCount());
	}
	if (!FindTag(REBELS).IsValid())
		throw CFileException("countrydatabase", __LINE__, reader.GetFileName() + " has no country " + REBELS);
}

void CountryDatabase::ReadCountryFile(CCountry& country, const std::string& name)
{
	const std::string path = CDirectorySettings::GetCurrent().GetFilePath(CONTENT_COMMON, "/" + name);
	ReadDataFile(path, "countrydatabase", [&country](CScriptReader& reader) { country.Read(reader); });
}

// Uses FindValidTag, so the placeholder and the invalid tag are logged as unknown too.
CCountry* CountryDatabase::FindKeyCountry(const CScriptReader& reader) const
{
	const CCountryTag tag = FindValidTag(reader.GetKey().text);
	if (tag.IsValid())
		return GetCountry(tag);
	CLog("countrydatabase", __LINE__, LOG_ERROR) << "Unknown country tag ==>'" << reader.GetKey().text << "'<== in "
												 << reader.GetFileName() << " # " << reader.GetLine() << std::endl;
	return nullptr;
}

void CountryDatabase::ReadCountryColors(CScriptReader& reader)
{
	while (!AtBlockEnd(reader) && reader.ReadStatement())
	{
		if (reader.GetValue().type != TOKEN_OPEN_BRACE)
		{
			reader.SkipUnexpected();
			continue;
		}
		// For an unknown tag the block is still read, with a null country, so that the loop
		// continues at the next tag.
		CCountryColorReader colors(FindKeyCountry(reader));
		reader.ReadObject(colors);
	}
	if (!reader.IsOk())
		reader.ReportErrors();
}

void CountryDatabase::ReadRevoltTriggers(CScriptReader& reader)
{
	while (!AtBlockEnd(reader) && reader.ReadStatement())
	{
		if (reader.GetValue().type != TOKEN_OPEN_BRACE)
		{
			reader.SkipUnexpected();
			continue;
		}
		// The trigger is read straight into the country, so without one the block can only be
		// skipped.
		CCountry* country = FindKeyCountry(reader);
		if (country != nullptr)
			reader.ReadObject(country->GetRevoltTrigger());
		else
			reader.SkipValue();
	}
	if (!reader.IsOk())
		reader.ReportErrors();
}

void CountryDatabase::ResolveHistoricalIdeas()
{
	for (CCountry* country : m_Countries)
		country->ResolveHistoricalIdeas();
}

// After a swap of indices 5 and 9, GetCountry for index 5 returns the country whose own tag still
// says 9. Code that goes from a country to its tag and back then ends at the other country.
void CountryDatabase::SwapCountries(const CCountryTag& first, const CCountryTag& second)
{
	if (GetCountry(first) != nullptr && GetCountry(second) != nullptr)
		std::swap(m_Countries[static_cast<std::size_t>(first.GetIndex())], m_Countries[static_cast<std::size_t>(second.GetIndex())]);
}

const std::string& CountryDatabase::GetTagName(const std::string& letters) const
{
	// The map compares letters exactly, unlike FindTag: a name stored under "REB" is not found by
	// "reb".
	const auto entry = m_Names.find(letters);
	return entry != m_Names.end() ? entry->second : EMPTY;
}

const std::string& CountryDatabase::GetTagAdjective(const std::string& letters) const
{
	const auto entry = m_Adjectives.find(letters);
	return entry != m_Adjectives.end() ? entry->second : EMPTY;
}
