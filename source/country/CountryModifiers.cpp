/*
 * Rebuilds the country's modifier sum from nothing, adding government, ideas, controlled
 * provinces, static states, timed and triggered modifiers, difficulty, dominance and monarch in
 * turn. Some steps read the sum as it stands so far, so their place in the order matters. The set
 * of active triggered modifiers is chosen separately and takes effect at the next rebuild. Adding
 * or removing a timed modifier rebuilds the sum at once, clears the rule set and updates the
 * maximum manpower.
 */
#include "country/Country.h"

#include "core/Log.h"
#include "country/Government.h"
#include "country/Idea.h"
#include "country/IdeaGroup.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "rules/Localise.h"
#include "rules/ModifierDatabase.h"
#include "rules/TriggeredModifier.h"
#include "rules/TriggeredModifierDatabase.h"

#include <algorithm>
#include <cstdint>

void CCountry::UpdateModifiers(bool fromSnapshot)
{
	const CGameState* state = CGameState::GetInstance();
	// A save's sums are taken, or rebuilt, once it is read whole.
	if (state->IsReadingSave())
		return;
	m_ModifierFromSave = false;
	// Everything below only adds, so without this each refresh would count every source once more.
	m_Modifier.Clear();
	AddStaticModifier(STATIC_BASE_VALUES);
	m_Modifier.Add(*m_Government);
	AddIdeaModifiers();
	const CFixedPoint blockadeShare = AddProvinceModifiers(fromSnapshot);
	if (IsBankrupt())
		AddStaticModifier(STATIC_BANKRUPTCY);
	AddStaticModifier(m_AtWar ? STATIC_WAR : STATIC_PEACE);
	// The share comes from the province pass above and is 0 at peace, which scales the blockade
	// effects to nothing.
	AddScaledStaticModifier(STATIC_TOTAL_BLOCKADED, m_BlockadeModifier, blockadeShare);
	AddScaledStaticModifier(STATIC_WAR_EXHAUSTION, m_WarExhaustionModifier, m_WarExhaustion);
	AddScaledStaticModifier(STATIC_BANK_LOAN, m_BankLoanModifier, CFixedPoint(GetNumActiveLoans()));
	AddScaledStaticModifier(STATIC_CANCELLED_LOAN, m_CancelledLoanModifier, CFixedPoint(m_CancelledLoans));
	AddTimedModifiers();
	for (const CTriggeredModifier* modifier : m_TriggeredModifiers)
		m_Modifier.Add(*modifier);
	// Tops up the sum reached so far. Whatever the steps below add comes on top and does not count
	// towards the minimum.
	AddMinimumDiplomats();
	AddDifficultyModifier();
	if (m_Tag.IsValid() && state->GetLandDominantTag() == m_Tag)
		AddStaticModifier(STATIC_LAND_DOMINANT);
	if (m_Tag.IsValid() && state->GetNavalDominantTag() == m_Tag)
		AddStaticModifier(STATIC_NAVAL_DOMINANT);
	if (m_Monarch)
	{
		// The monarch is updated from the diplomatic skill of all other sources, so this value
		// must be read before the monarch's own modifier joins the sum.
		m_Monarch->UpdateModifier(m_Modifier.GetValue(MODIFIER_DIPLOMATIC_SKILL));
		m_Modifier.Add(m_Monarch->GetModifier());
	}
}

void CCountry::AddStaticModifier(int role)
{
	if (const CNamedModifier* modifier = CModifierDatabase::GetInstance()->GetStaticModifier(static_cast<EStaticModifier>(role)))
		m_Modifier.Add(*modifier);
}

// Writes the model's effects times the factor into the caller's member and adds that copy, leaving
// the database's model as it is. With an effect of 0.1 and a factor of 5 the sum gains 0.5.
// Without a model neither the copy nor the sum changes.
void CCountry::AddScaledStaticModifier(int role, CNamedModifier& copy, CFixedPoint factor)
{
	const CNamedModifier* model = CModifierDatabase::GetInstance()->GetStaticModifier(static_cast<EStaticModifier>(role));
	if (model == nullptr)
		return;
	copy.CopyScaled(*model, factor);
	m_Modifier.Add(copy);
}

void CCountry::AddIdeaModifiers()
{
	// The abilities are gathered anew along with the modifiers, so an idea that is no longer
	// adopted drops out of both.
	m_IdeaAbilities = 0;
	for (const auto& [group, level] : m_IdeaGroups)
	{
		const std::vector<const CIdea*>& ideas = group->GetIdeas();
		// The level is held between 0 and the number of ideas: in a group of 7, level 9 adopts 7
		// and level -1 adopts none.
		const std::size_t adopted = std::min(static_cast<std::size_t>(std::max(level, 0)), ideas.size());
		for (std::size_t i = 0; i < adopted; ++i)
		{
			ideas[i]->AddAbilities(m_IdeaAbilities);
			m_Modifier.Add(*ideas[i]);
		}
	}
}

// Adds the modifiers of the controlled provinces and returns the blockaded share of their tax
// base. At war, a blockaded own port with base tax 3 and an inland province with base tax 4 give 6
// / (6 + 4) = 0.6.
CFixedPoint CCountry::AddProvinceModifiers(bool fromSnapshot)
{
	if (!m_Tag.IsValid())
		return CFixedPoint();
	// At war, an own blockaded port weighs twice its base tax against the tax base, in which ports count twice.
	std::int64_t blockaded = 0;
	std::int64_t total = 0;
	const auto add = [this, &blockaded, &total](const CProvince& province) {
		m_Modifier.Add(province.GetModifier());
		if (!m_AtWar)
			return;
		const std::int64_t tax = province.GetBaseTax().GetRaw();
		if (province.IsBlockaded() && province.GetOwner() == m_Tag)
			blockaded += 2 * tax;
		total += province.IsOwnedPort() ? 2 * tax : tax;
	};
	// The snapshot lists the controlled provinces in the order of the walk below.
	if (fromSnapshot && m_SnapshotControlledValid && HasCurrentSnapshot())
	{
		for (const CProvince* province : m_SnapshotControlled)
			add(*province);
	}
	else
	{
		for (const CProvince* province : CGameState::GetInstance()->GetProvinces())
		{
			if (province != nullptr && province->GetController() == m_Tag)
				add(*province);
		}
	}
	// The total stays 0 at peace, when no tax is gathered, and also when the controlled provinces
	// have no base tax. Either way there is nothing to divide by.
	if (total == 0)
		return CFixedPoint();
	// Raw values hold thousandths, so the product with 1000 comes before the division. It is taken
	// in 64 bits because large tax sums would overflow 32.
	return CFixedPoint::FromRaw(static_cast<std::int32_t>(blockaded * 1000 / total));
}

void CCountry::AddTimedModifiers()
{
	const bool local = IsLocalPlayerCountry();
	const CDate& now = CGameState::GetInstance()->GetDate();
	// The callback receives the expired entries. Only the local player's country reports them, and
	// an entry without a modifier has no name to show.
	CTimedModifier::AddRunning(m_TimedModifiers, now, m_Modifier, [this, local](const CTimedModifier& expired) {
		if (!local || expired.GetModifier() == nullptr)
			return;
		CMessageParameterList parameters;
		parameters.Assign(GetMessageParameters());
		parameters.Add("MOD", expired.GetModifier()->GetName());
		parameters.Add("DESC", expired.GetModifier()->GetDescriptionText());
		DisplayCountryMessage("COUNTRYMODEXP", parameters, CMessageAction());
	});
}

void CCountry::AddMinimumDiplomats()
{
	const CFixedPoint diplomats = m_Modifier.GetValue(MODIFIER_DIPLOMATS);
	if (diplomats >= CFixedPoint(1))
		return;
	// Adds just what is missing: a sum of 0.4 gets 0.6 and ends at 1, and a negative sum is lifted
	// to 1 as well.
	m_MinimumDiplomatsModifier.SetValue(MODIFIER_DIPLOMATS, CFixedPoint(1) - diplomats);
	m_MinimumDiplomatsModifier.MarkNotEmpty();
	m_Modifier.Add(m_MinimumDiplomatsModifier);
}

void CCountry::AddDifficultyModifier()
{
	// By difficulty from very easy to very hard; normal adds nothing.
	static constexpr int AI_MODIFIERS[] = {STATIC_VERY_EASY_AI, STATIC_EASY_AI, -1, STATIC_HARD_AI, STATIC_VERY_HARD_AI};
	static constexpr int PLAYER_MODIFIERS[] = {
		STATIC_VERY_EASY_PLAYER, STATIC_EASY_PLAYER, -1, STATIC_HARD_PLAYER, STATIC_VERY_HARD_PLAYER};
	const CGameState* state = CGameState::GetInstance();
	const int difficulty = state->GetDifficulty();
	// The difficulty is used directly as an index, so it must lie between 0 and 4. Computer and
	// human countries read different tables.
	const int role = state->IsAIControlled(m_Tag.GetIndex()) ? AI_MODIFIERS[difficulty] : PLAYER_MODIFIERS[difficulty];
	if (role >= 0)
		AddStaticModifier(role);
}

// Brings the list of active triggered modifiers up to date in two passes, first adding the newly
// active ones, then dropping those no longer active. The sum itself is untouched, so
// UpdateModifiers has to follow.
void CCountry::UpdateTriggeredModifiers()
{
	if (!m_Tag.IsValid())
		return;
	const bool local = IsLocalPlayerCountry();
	for (const CTriggeredModifier* modifier : CTriggeredModifierDatabase::GetInstance()->GetModifiers())
	{
		// A modifier already on the list is passed over, so it is neither announced again nor
		// summed twice.
		const bool listed =
			std::find(m_TriggeredModifiers.begin(), m_TriggeredModifiers.end(), modifier) != m_TriggeredModifiers.end();
		if (listed || !modifier->IsActive(m_Tag))
			continue;
		if (local)
			AnnounceTriggeredModifier("TRIGMOD", *modifier, true);
		m_TriggeredModifiers.push_back(modifier);
	}
	// The survivors are collected in a second list, which keeps their order and avoids erasing
	// from the list being walked.
	std::vector<const CTriggeredModifier*> kept;
	for (const CTriggeredModifier* modifier : m_TriggeredModifiers)
	{
		if (modifier->IsActive(m_Tag))
			kept.push_back(modifier);
		else if (local)
			AnnounceTriggeredModifier("TRIGMODLOST", *modifier, false);
	}
	m_TriggeredModifiers.swap(kept);
}

void CCountry::AnnounceTriggeredModifier(const char* type, const CTriggeredModifier& modifier, bool withExplanation)
{
	CMessageParameterList parameters;
	parameters.Assign(GetMessageParameters());
	parameters.Add("MESSENGER", Localise("MESSAGE_HEAD_GOV"));
	parameters.Add("NAME", modifier.GetName());
	parameters.Add("EFFECT", modifier.GetDescription(2));
	if (withExplanation)
		parameters.Add("EXPLANATION", modifier.GetExplanation());
	DisplayCountryMessage(type, parameters, CMessageAction());
}

// An unknown name is logged and adds no entry, but the refresh below still runs. A name added
// twice gives two entries, each with its own expiry.
void CCountry::AddCountryModifier(const std::string& name, int days)
{
	const CDate& now = CGameState::GetInstance()->GetDate();
	if (const CNamedModifier* modifier = CModifierDatabase::GetInstance()->GetModifier(name))
		m_TimedModifiers.emplace_back(modifier, CTimedModifier::GetExpiryAfterDays(now, days));
	else
		CLog("country", __LINE__, LOG_ERROR) << "Unknown country modifier ==>'" << name << "'<== for " << m_Tag.GetText()
											 << std::endl;
	m_RuleSet.Clear();
	UpdateModifiers();
	UpdateMaxManpower();
}

void CCountry::RemoveCountryModifier(const CNamedModifier* modifier)
{
	// Takes out every entry of this modifier, whatever its expiry date.
	std::erase_if(m_TimedModifiers, [modifier](const CTimedModifier& entry) { return entry.GetModifier() == modifier; });
	UpdateModifiers();
	m_RuleSet.Clear();
	UpdateMaxManpower();
}

bool CCountry::HasCountryModifier(const CNamedModifier* modifier) const
{
	return std::any_of(m_TimedModifiers.begin(), m_TimedModifiers.end(),
		[modifier](const CTimedModifier& entry) { return entry.GetModifier() == modifier; });
}
