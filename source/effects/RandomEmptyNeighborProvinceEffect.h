// "random_empty_neighbor_province": runs its children for one land neighbour of the scope's province that is
// neither wasteland nor owned, drawn with the scope's generator from those that pass the limit.
// Describing draws exactly as executing, so that a description names the member the execution will choose.
#pragma once

#include "effects/ScopeEffect.h"

#include <vector>

class CRandomEmptyNeighborProvinceEffect : public CScopeEffect
{
public:
	CRandomEmptyNeighborProvinceEffect() = default;

	void Execute(CScriptScope& scope, int flag) override;
	std::string Describe(CScriptScope& scope, int depth, const std::string& pending, int flag) override;

private:
	// Gathers the candidates anew and, when there are any, draws one and puts it into chosen, a copy of the
	// scope made after the draw.
	bool Choose(CScriptScope& scope, CScriptScope& chosen);

	std::vector<int> m_Candidates;
};
