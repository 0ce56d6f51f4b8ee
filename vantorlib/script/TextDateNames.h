// Month and weekday names of dates, rendered from the localisation in the chosen language.
#pragma once

#include "core/Date.h"
#include "core/TextAttributes.h"

class CTextDateNames : public CDateNames
{
public:
	explicit CTextDateNames(const CTextAttributes& selector) : m_Selector(selector) {}

	std::string Render(const char* key) const override;

private:
	CTextAttributes m_Selector;
};
