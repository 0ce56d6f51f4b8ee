/*
 * Holds one dated change to a province and can apply it, undo it and write it back as a statement.
 * The keyword given at construction decides which value field counts, and the setters, Apply and
 * Write all have to agree on that choice. Applying forward first stores the province's present
 * value in a matching "old" field, and applying backward puts that value back. Entries must
 * therefore be undone in the reverse order of their application, and only after they have been
 * applied.
 */
#include "gamestate/ProvinceHistoryEntry.h"

#include "core/Log.h"
#include "country/CountryDatabase.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "rules/Building.h"
#include "rules/BuildingDatabase.h"
#include "rules/Culture.h"
#include "rules/CultureDatabase.h"
#include "script/Keywords.h"
#include "script/ScriptWriter.h"

// Both cultures start as the "no culture" object, so Write has something to ask for a name even
// when no culture was found.
CProvinceHistoryEntry::CProvinceHistoryEntry(CProvince* owner, int keyword)
	: m_Owner(owner)
	, m_Keyword(keyword)
	, m_Culture(CultureDatabase::GetNoCulture())
	, m_OldCulture(CultureDatabase::GetNoCulture())
{
}

// KEYWORD_BUILDING is left out because it only marks the type of an entry; in a file a building
// stands under its own name.
bool CProvinceHistoryEntry::IsProvinceKeyword(int keyword)
{
	switch (keyword)
	{
	case KEYWORD_OWNER:
	case KEYWORD_CONTROLLER:
	case KEYWORD_ADD_CORE:
	case KEYWORD_REMOVE_CORE:
	case KEYWORD_CULTURE:
	case KEYWORD_BASE_TAX:
	case KEYWORD_MANPOWER:
	case KEYWORD_REVOLT_RISK:
	case KEYWORD_CAPITAL:
	case KEYWORD_NAME:
	case KEYWORD_CITY:
	case KEYWORD_SET_PROVINCE_FLAG:
	case KEYWORD_CLR_PROVINCE_FLAG:
	case KEYWORD_DECISION:
		return true;
	default:
		return false;
	}
}

void CProvinceHistoryEntry::SetValue(const std::string& value)
{
	switch (m_Keyword)
	{
	case KEYWORD_OWNER:
	case KEYWORD_CONTROLLER:
	case KEYWORD_ADD_CORE:
	case KEYWORD_REMOVE_CORE:
		m_Tag = CountryDatabase::GetInstance()->FindTag(value);
		break;
	case KEYWORD_CULTURE:
		// An unknown name leaves the culture as it was.
		if (const CCulture* culture = CultureDatabase::GetInstance()->GetCulture(value))
			m_Culture = culture;
		break;
	case KEYWORD_BASE_TAX:
	case KEYWORD_MANPOWER:
	case KEYWORD_REVOLT_RISK:
		m_Fixed = CFixedPoint::Parse(value);
		break;
	case KEYWORD_CITY:
		m_Flag = value == "yes";
		break;
	// A building given by name alone counts as built; a removal has to go through SetBuilding with
	// false.
	case KEYWORD_BUILDING:
		SetBuilding(BuildingDatabase::GetInstance()->GetBuilding(value), true);
		break;
	default:
		m_Text = value;
		break;
	}
}

void CProvinceHistoryEntry::SetBuilding(const CBuilding* building, bool build)
{
	m_Building = building;
	m_Build = build;
}

// Integer division cuts toward zero: raw 2750 becomes 2000 and -2750 becomes -2000. Apply stores
// old tax, manpower and revolt risk through this, so undoing sets the whole part without the
// fraction.
CFixedPoint CProvinceHistoryEntry::WholePart(CFixedPoint value)
{
	return CFixedPoint::FromRaw(value.GetRaw() / 1000 * 1000);
}

// Only the province gets the empty tag. Write uses m_Tag itself, so the letters "XXX" are still
// there when the entry is written.
CCountryTag CProvinceHistoryEntry::TagToSet() const
{
	return m_Tag.HasInvalidLetters() ? CCountryTag() : m_Tag;
}

// Say culture A is changed to B by one entry and to C by the next. Undoing the second gives B,
// then undoing the first gives A; in the other order the province would end with B.
void CProvinceHistoryEntry::Apply(bool forward)
{
	CProvince& province = *m_Owner;
	switch (m_Keyword)
	{
	case KEYWORD_OWNER:
		ApplyOwner(forward);
		break;
	case KEYWORD_CONTROLLER:
		ApplyController(forward);
		break;
	case KEYWORD_ADD_CORE:
		ApplyCore(forward);
		break;
	// Removing a core is adding one run the other way: applying takes the core away, undoing adds
	// it.
	case KEYWORD_REMOVE_CORE:
		ApplyCore(!forward);
		break;
	case KEYWORD_CULTURE:
		if (forward)
			m_OldCulture = province.GetCulture();
		province.SetCulture(forward ? m_Culture : m_OldCulture, false);
		break;
	case KEYWORD_BASE_TAX:
		if (forward)
			m_OldFixed = WholePart(province.GetBaseTax());
		province.SetBaseTax(forward ? m_Fixed : m_OldFixed, false);
		break;
	case KEYWORD_MANPOWER:
		if (forward)
			m_OldFixed = WholePart(province.GetManpower());
		province.SetManpower(forward ? m_Fixed : m_OldFixed, false);
		break;
	case KEYWORD_REVOLT_RISK:
		if (forward)
			m_OldFixed = WholePart(province.GetStoredRevoltRisk());
		province.SetRevoltRisk(forward ? m_Fixed : m_OldFixed, false);
		break;
	case KEYWORD_CAPITAL:
		if (forward)
			m_OldText = province.GetCapital();
		province.SetCapital(forward ? m_Text : m_OldText, false);
		break;
	case KEYWORD_NAME:
		if (forward)
			m_OldText = province.GetName();
		province.SetName(forward ? m_Text : m_OldText, false);
		break;
	case KEYWORD_CITY:
		if (forward)
			m_OldFlag = province.IsCity();
		province.SetCity(forward ? m_Flag : m_OldFlag, false);
		break;
	case KEYWORD_SET_PROVINCE_FLAG:
	case KEYWORD_CLR_PROVINCE_FLAG:
		// The flag is set when a set entry is applied or a clear entry is undone, and cleared in
		// the other two cases. A flag that comes back by undoing carries the game's date at that
		// moment.
		if (forward == (m_Keyword == KEYWORD_SET_PROVINCE_FLAG))
			province.GetFlags().SetFlag(m_Text, CGameState::GetInstance()->GetDate());
		else
			province.GetFlags().ClearFlag(m_Text);
		break;
	case KEYWORD_DECISION:
		if (forward)
			province.AddHistoryDecision(m_Text);
		else
			province.RemoveHistoryDecision(m_Text);
		break;
	case KEYWORD_BUILDING:
		// If the province already had the building, undoing a "yes" entry keeps it instead of
		// tearing it down.
		if (forward)
			m_HadBuilding = province.HasBuilding(*m_Building);
		if (forward ? m_Build : m_HadBuilding)
			province.AddBuilding(m_Building, false);
		else
			province.RemoveBuilding(m_Building, false);
		break;
	default:
		break;
	}
}

// The controller is saved with the owner, and undoing sets it last, so whatever SetOwner does to
// the controller does not remain.
void CProvinceHistoryEntry::ApplyOwner(bool forward)
{
	CProvince& province = *m_Owner;
	if (forward)
	{
		m_OldTag = province.GetOwner();
		m_OldController = province.GetController();
		province.ChangeOwner(TagToSet(), CDate::InitNull(), false);
		return;
	}
	province.SetOwner(m_OldTag, CDate::InitNull(), false, true, false);
	province.SetController(m_OldController, CDate::InitNull(), false);
}

void CProvinceHistoryEntry::ApplyController(bool forward)
{
	CProvince& province = *m_Owner;
	if (!forward)
	{
		province.SetController(m_OldTag, CDate::InitNull(), false);
		return;
	}
	const CCountryTag tag = TagToSet();
	const CCountryTag& owner = province.GetOwner();
	// A controller without an owner is only logged, and the controller is still set. Owner entries
	// should therefore be applied before the controller entry that relies on them.
	if ((owner.GetIndex() == 0 || owner.HasInvalidLetters()) && tag.IsValid())
		CLog("provincehistory", __LINE__, LOG_ERROR) << province.GetName() << "has no owner set when " << tag.GetText()
													 << " is set as controller. " << std::endl;
	m_OldTag = province.GetController();
	province.SetController(tag, CDate::InitNull(), false);
}

// The tag goes in without TagToSet, as ReadKeyword keeps "XXX" for owners and controllers only.
void CProvinceHistoryEntry::ApplyCore(bool add)
{
	if (add)
		m_Owner->AddCore(m_Tag, false);
	else
		m_Owner->RemoveCore(m_Tag, false);
}

void CProvinceHistoryEntry::Write(CScriptWriter& writer) const
{
	switch (m_Keyword)
	{
	case KEYWORD_OWNER:
	case KEYWORD_CONTROLLER:
	case KEYWORD_ADD_CORE:
	case KEYWORD_REMOVE_CORE:
		writer.WriteString(m_Keyword, m_Tag.GetText());
		break;
	case KEYWORD_CULTURE:
		writer.WriteKeywordValue(m_Keyword, m_Culture->GetNameId());
		break;
	case KEYWORD_BASE_TAX:
	case KEYWORD_MANPOWER:
	case KEYWORD_REVOLT_RISK:
		writer.WriteFixedPoint(m_Keyword, m_Fixed);
		break;
	case KEYWORD_CITY:
		writer.WriteBool(m_Keyword, m_Flag);
		break;
	// The building's name becomes the key, which is how ReadKeyword finds the building again.
	case KEYWORD_BUILDING:
		writer.WriteBool(m_Building->GetNameId(), m_Build);
		break;
	default:
		writer.WriteString(m_Keyword, m_Text);
		break;
	}
}
