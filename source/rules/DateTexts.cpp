/*
 * Renders dates with month names from a name source built anew on each call, so the localisation
 * selector is asked every time.
 */
#include "rules/DateTexts.h"

#include "core/Date.h"
#include "rules/Localise.h"
#include "script/TextDateNames.h"

std::string DateToLongText(const CDate& date)
{
	return date.ToLongText(CTextDateNames(GetLocaliseSelector()));
}

std::string DateToShortText(const CDate& date)
{
	return date.ToShortText(CTextDateNames(GetLocaliseSelector()));
}

std::string DateToDayMonthText(const CDate& date)
{
	return date.ToDayMonthText(CTextDateNames(GetLocaliseSelector()));
}
