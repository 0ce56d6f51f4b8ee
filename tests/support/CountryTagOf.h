// The tag of a country of the loaded country database, by its three letters.
#pragma once

#include "country/CountryDatabase.h"

inline CCountryTag TagOf(const char* letters)
{
	return CountryDatabase::GetInstance()->FindTag(letters);
}
