/*
 * Reads weighted entries and, on execution, runs one of them by taking the weights off a single
 * draw until it falls below zero. Weight i belongs to child i, so ReadMember must add to both
 * lists together; Execute and GetText index them side by side.
 */
#include "effects/RandomListEffect.h"

#include "effects/ScriptScope.h"
#include "rules/Localise.h"
#include "script/ScriptReader.h"

#include <climits>
#include <cstdint>

namespace
{
std::string Trim(const std::string& text)
{
	const char* const blanks = " \t\r\n";
	const size_t first = text.find_first_not_of(blanks);
	if (first == std::string::npos)
		return std::string();
	return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}
}

void CRandomListEffect::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword != TOKEN_INT)
	{
		reader.SkipValue();
		return;
	}
	if (!reader.GetValue().IsType(TOKEN_OPEN_BRACE))
	{
		ReportStatement(reader, "A random_list entry takes a block, not a value,");
		return;
	}
	// The weights are read like any whole number; their sum stays within range.
	const int weight = ReadIntValue(reader.GetKey());
	// Added in 64 bits, so the sum cannot overflow before it is clamped to the int range.
	const long long total = static_cast<long long>(m_Total) + weight;
	m_Total = total > INT_MAX ? INT_MAX : (total < INT_MIN ? INT_MIN : static_cast<int>(total));
	m_Weights.push_back(weight);
	auto entry = std::make_unique<CEffect>();
	entry->Read(reader);
	AddChild(std::move(entry));
}

void CRandomListEffect::Execute(CScriptScope& scope, int)
{
	// Leaving here avoids a modulo by zero and takes no draw from the generator.
	if (m_Total <= 0)
		return;
	// The unsigned cast keeps a negative random number from giving a negative remainder. With
	// weights 30 and 70, a draw of 45 becomes 15, then -55, so the second entry runs.
	long long draw = static_cast<uint32_t>(scope.GetRandom().GetNext()) % static_cast<uint32_t>(m_Total);
	for (size_t i = 0; i < m_Weights.size(); ++i)
	{
		draw -= m_Weights[i];
		if (draw < 0)
		{
			GetChildren()[i]->Execute(scope, 0);
			return;
		}
	}
}

std::string CRandomListEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	std::string text = Localise1("RANDOM_LIST_EFFECT", "SIZE", std::to_string(m_Weights.size()));
	for (size_t i = 0; i < m_Weights.size(); ++i)
	{
		// Whole percent, rounded towards zero: three weights of 1 show 33 each.
		const long long chance = m_Total > 0 ? static_cast<long long>(m_Weights[i]) * 100 / m_Total : 0;
		std::string entry = Trim(GetChildren()[i]->Describe(scope, 0, std::string(), 0));
		if (entry.size() < 2)
			entry = Localise("NO_EFFECT");
		text += Localise1("RANDOM_EFFECT", "CHANCE", std::to_string(chance)) + entry + "\n";
	}
	return text;
}

std::string CRandomListEffect::Describe(CScriptScope& scope, int depth, const std::string& pending, int flag)
{
	return Indent(depth) + GetText(scope, pending, flag);
}
