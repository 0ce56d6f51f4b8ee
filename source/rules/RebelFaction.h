// A rising of rebels: the armies it has raised, by id, which only fight the armies of other risings. It is
// saved with the game.
#pragma once

#include "core/IdPair.h"
#include "script/Persistent.h"

#include <vector>

class CRebelFaction : public CPersistent
{
public:
	CRebelFaction() = default;

	void AddArmy(const CIdPair& army);
	bool HasArmy(const CIdPair& army) const;
	const std::vector<CIdPair>& GetArmies() const { return m_Armies; }

	// One "army" id block per army, in order.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

private:
	std::vector<CIdPair> m_Armies;
};
