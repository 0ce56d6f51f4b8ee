// A text variable bound to an integer; it counts as singular only for exactly 1.
#pragma once

#include "script/TextVariable.h"

class CTextIntVariable : public CTextVariable
{
public:
	CTextIntVariable(std::string name, int value) : CTextVariable(std::move(name)), m_Value(value) {}

	std::unique_ptr<CTextVariable> Clone() const override;
	CTextAttributes GetAttributes(const CTextAttributes& selector) const override;
	std::string GetText(const CTextAttributes& selector) const override;
	int GetInt() const override { return m_Value; }

private:
	int m_Value;
};
