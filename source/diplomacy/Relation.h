// What one country holds towards one other country: how much it likes and trusts it, the war the two fight, the
// truce after the last one, whether they stand on one side of a war, the military access granted, when its last
// diplomat arrives and the claims it has on the other's land. Countries keep one for every country of the
// database.
#pragma once

#include "core/Date.h"
#include "core/FixedPoint.h"

class CAgreement;
class CWar;

class CRelation
{
public:
	// A relation nobody has set yet holds -1000.
	static constexpr CFixedPoint UNSET_VALUE = CFixedPoint(-1000);

	CRelation() = default;

	CFixedPoint GetValue() const { return m_Value; }
	// Keeps the value within the defines RELATION_MIN and RELATION_MAX.
	void SetValue(CFixedPoint value);
	// Trust and distrust change by the delta and stay within the defines TRUST_MIN and TRUST_MAX.
	int GetTrust() const { return m_Trust; }
	int GetDistrust() const { return m_Distrust; }
	void ChangeTrust(int delta);
	void ChangeDistrust(int delta);

	// The war between the two countries; null in peace.
	CWar* GetWar() const { return m_War; }
	void SetWar(CWar* war) { m_War = war; }
	// The two stand on the same side of a war.
	bool IsCoBelligerent() const { return m_CoBelligerent; }
	void SetCoBelligerent(bool coBelligerent) { m_CoBelligerent = coBelligerent; }
	// The agreements in force between the two; not owned (the game's diplomacy holds them), null for none.
	CAgreement* GetGuaranteeAgreement() const { return m_Guarantee; }
	void SetGuaranteeAgreement(CAgreement* agreement) { m_Guarantee = agreement; }
	CAgreement* GetVassalAgreement() const { return m_Vassal; }
	void SetVassalAgreement(CAgreement* agreement) { m_Vassal = agreement; }
	bool HasVassalAgreement() const { return m_Vassal != nullptr; }
	CAgreement* GetSubsidiesAgreement() const { return m_Subsidies; }
	void SetSubsidiesAgreement(CAgreement* agreement) { m_Subsidies = agreement; }
	// The last day the two were at war; the truce runs the define TRUCE_MONTHS from it.
	const CDate& GetLastWar() const { return m_LastWar; }
	void SetLastWar(const CDate& date);
	const CDate& GetTruceEnd() const { return m_TruceEnd; }
	void SetTruceEnd(const CDate& end) { m_TruceEnd = end; }
	// No war, and the truce after the last one has not ended yet.
	bool HasTruce() const;
	bool HasMilitaryAccess() const { return m_MilitaryAccess; }
	void SetMilitaryAccess(bool access) { m_MilitaryAccess = access; }
	// Military access granted. Vassal links count too once agreements are kept.
	bool HasAccess() const { return m_MilitaryAccess; }

	// The day the last diplomat sent to the other country arrives there.
	const CDate& GetLastSendDiplomat() const { return m_LastSendDiplomat; }
	CDate& GetLastSendDiplomat() { return m_LastSendDiplomat; }
	void SetLastSendDiplomat(const CDate& date) { m_LastSendDiplomat = date; }

	// Back to a relation nobody has set: no war, no truce, no trust, no access.
	void Reset() { *this = CRelation(); }

	// The claims on the other country's land, as the country's derived data last found them: a core on a
	// province it owns, a province of the country's culture group, border friction, a temporary claim.
	bool HasCoreOn() const { return m_CoreClaim; }
	bool HasCultureGroupClaim() const { return m_CultureGroupClaim; }
	bool HasBorderFrictionClaim() const { return m_BorderFrictionClaim; }
	bool HasTempClaim() const { return m_TempClaim; }
	void SetClaims(bool core, bool cultureGroup, bool borderFriction, bool temporary);

private:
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
	CDate m_LastSendDiplomat = CDate::InitNull();
	bool m_CoreClaim = false;
	bool m_CultureGroupClaim = false;
	bool m_BorderFrictionClaim = false;
	bool m_TempClaim = false;
};
