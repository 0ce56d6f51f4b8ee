// A rising of rebels: the armies it has raised, by id, which only fight the armies of other risings.
#pragma once

#include "core/IdPair.h"

#include <vector>

class CRebelFaction
{
public:
	CRebelFaction() = default;

	void AddArmy(const CIdPair& army);
	bool HasArmy(const CIdPair& army) const;
	const std::vector<CIdPair>& GetArmies() const { return m_Armies; }

private:
	std::vector<CIdPair> m_Armies;
};
