// What one country holds towards one other country: how much it likes and trusts it, the war the two fight, the
// truce after the last one, whether they stand on one side of a war, the military access granted, when its last
// diplomat arrives, the relation campaigns it runs and the claims it has on the other's land. Countries keep one
// for every country of the database.
#pragma once

#include "core/Date.h"
#include "core/FixedPoint.h"
#include "script/Persistent.h"

#include <cstdint>
#include <vector>

class CAgreement;
class CWar;

class CRelation : public CPersistent
{
public:
	// A relation nobody has set yet holds -1000.
	static constexpr CFixedPoint UNSET_VALUE = CFixedPoint(-1000);

	CRelation() = default;
	CRelation(const CRelation&) = default;
	// Copies everything but the country the relation is towards: a relation copied to another slot stays towards
	// that slot's country.
	CRelation& operator=(const CRelation&) = default;

	// The index of the country the relation is towards; -1 until the owner's relations are set up.
	int GetOtherIndex() const { return m_Other.m_Index; }
	void SetOtherIndex(int index) { m_Other.m_Index = index; }

	// "value" as a whole number (the fraction is not saved), then trust, distrust, access and the dates that are
	// set; the campaign dates only while they run.
	void WriteMembers(CScriptWriter& writer) const override;
	// Appends every value WriteMembers writes from, now, for comparing with what was written before.
	void AppendWrittenValues(std::vector<std::int64_t>& values) const;
	// The value is clamped; trust and distrust are taken as they stand until they next change.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Makes "value_fraction" a keyword (CGameState::RegisterSavedKeywords): the state's writers run on worker
	// threads and must find every keyword they write already there.
	static void RegisterSavedKeywords();

	CFixedPoint GetValue() const { return m_Value; }
	// Keeps the value within the defines RELATION_MIN and RELATION_MAX.
	void SetValue(CFixedPoint value);
	// Trust and distrust stay within the defines TRUST_MIN and TRUST_MAX whenever they are set or changed.
	int GetTrust() const { return m_Trust; }
	int GetDistrust() const { return m_Distrust; }
	int GetNetTrust() const { return m_Trust - m_Distrust; }
	void SetTrust(int trust);
	void SetDistrust(int distrust);
	void AddTrust(int delta);
	void AddDistrust(int delta);

	// The war between the two countries; null in peace.
	CWar* GetWar() const { return m_War; }
	void SetWar(CWar* war);
	// The two stand on the same side of a war.
	bool IsCoBelligerent() const { return m_CoBelligerent; }
	void SetCoBelligerent(bool coBelligerent) { m_CoBelligerent = coBelligerent; }

	// The agreements in force between the two; not owned (the game's diplomacy holds them), null for none.
	CAgreement* GetGuaranteeAgreement() const { return m_Guarantee; }
	void SetGuaranteeAgreement(CAgreement* agreement);
	// The owner guarantees the other, or the other guarantees the owner.
	bool IsGuaranteeing() const;
	bool IsGuaranteedBy() const;
	CAgreement* GetVassalAgreement() const { return m_Vassal; }
	void SetVassalAgreement(CAgreement* agreement);
	bool HasVassalAgreement() const { return m_Vassal != nullptr; }
	// The other country is the owner's vassal, or its overlord.
	bool IsVassal() const;
	bool IsOverlord() const;
	CAgreement* GetSubsidiesAgreement() const { return m_Subsidies; }
	void SetSubsidiesAgreement(CAgreement* agreement) { m_Subsidies = agreement; }
	bool HasSubsidiesAgreement() const { return m_Subsidies != nullptr; }
	// The owner pays the other, or the other pays the owner.
	bool GivesSubsidies() const;
	bool ReceivesSubsidies() const;

	// The last day the two were at war; the truce runs the define TRUCE_MONTHS from it.
	const CDate& GetLastWar() const { return m_LastWar; }
	void SetLastWar(const CDate& date);
	const CDate& GetTruceEnd() const { return m_TruceEnd; }
	void SetTruceEnd(const CDate& end) { m_TruceEnd = end; }
	// No war, and the truce after the last one has not ended yet.
	bool HasTruce() const;
	bool HasMilitaryAccess() const { return m_MilitaryAccess; }
	void SetMilitaryAccess(bool access);
	// Military access granted, or a vassal bond between the two.
	bool HasAccess() const { return m_MilitaryAccess || m_Vassal != nullptr; }

	// The day the last diplomat sent to the other country arrives there.
	const CDate& GetLastSendDiplomat() const { return m_LastSendDiplomat; }
	CDate& GetLastSendDiplomat() { return m_LastSendDiplomat; }
	void SetLastSendDiplomat(const CDate& date) { m_LastSendDiplomat = date; }

	// The end of a running campaign to improve (worsen) the relation; extending never shortens it.
	const CDate& GetIncreaseRelationUntil() const { return m_IncreaseUntil; }
	const CDate& GetDecreaseRelationUntil() const { return m_DecreaseUntil; }
	void ExtendIncreaseRelation(const CDate& until);
	void ExtendDecreaseRelation(const CDate& until);
	bool IsIncreaseRelationActive() const;
	bool IsDecreaseRelationActive() const;

	// Back to a relation nobody has set: no links, war, truce, trust, access or claims. The campaign dates stay.
	void Reset();

	// The claims on the other country's land, as the country's derived data last found them: a core on a
	// province it owns, a province of the country's culture group, border friction, a temporary claim.
	bool HasCoreOn() const { return m_CoreClaim; }
	void SetHasCore(bool core);
	bool HasCultureGroupClaim() const { return m_CultureGroupClaim; }
	bool HasBorderFrictionClaim() const { return m_BorderFrictionClaim; }
	bool HasTempClaim() const { return m_TempClaim; }
	void SetClaims(bool core, bool cultureGroup, bool borderFriction, bool temporary);

	// Raised by the setters that change what the relation shows.
	bool IsChanged() const { return m_Changed; }
	void ClearChanged() { m_Changed = false; }

	// Ends the agreements of the pair that ran out: subsidies that expired, whose payee is at peace or whose two
	// countries fight each other; a guarantee the other country gave that expired.
	void MonthlyUpdate();

private:
	// Kept by assignment, taken by copy construction.
	struct SOther
	{
		SOther() = default;
		SOther(const SOther&) = default;
		SOther& operator=(const SOther&) { return *this; }
		int m_Index = -1;
	};

	SOther m_Other;
	CAgreement* m_Subsidies = nullptr;
	CAgreement* m_Vassal = nullptr;
	CAgreement* m_Guarantee = nullptr;
	CWar* m_War = nullptr;
	CFixedPoint m_Value = UNSET_VALUE;
	int m_Trust = 0;
	int m_Distrust = 0;
	CDate m_LastWar = CDate::InitNull();
	CDate m_TruceEnd = CDate::InitNull();
	bool m_MilitaryAccess = false;
	bool m_CoBelligerent = false;
	bool m_Changed = false;
	CDate m_LastSendDiplomat = CDate::InitNull();
	CDate m_IncreaseUntil = CDate::InitNull();
	CDate m_DecreaseUntil = CDate::InitNull();
	bool m_CoreClaim = false;
	bool m_CultureGroupClaim = false;
	bool m_BorderFrictionClaim = false;
	bool m_TempClaim = false;
};
