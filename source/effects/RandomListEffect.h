// "random_list": runs one of its numbered entries, chosen by weight with a draw of the scope's generator.
#pragma once

#include "effects/Effect.h"

#include <vector>

class CRandomListEffect : public CEffect
{
public:
	CRandomListEffect() = default;

	// A statement keyed by a number is an entry: its weight and its block; other keys are skipped.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// With a positive total, draws once; entry i runs (in the given scope, flag 0) for the draws modulo the
	// total from the sum of the weights before it up to one less than the sum including it.
	void Execute(CScriptScope& scope, int flag) override;
	// "RANDOM_LIST_EFFECT", then each entry's chance in percent and its effects on one line.
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;
	std::string Describe(CScriptScope& scope, int depth, const std::string& pending, int flag) override;

	int GetTotal() const { return m_Total; }
	const std::vector<int>& GetWeights() const { return m_Weights; }

private:
	int m_Total = 0;
	std::vector<int> m_Weights;
};
