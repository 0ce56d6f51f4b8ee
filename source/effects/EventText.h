// The texts of events and decisions: a localisation key rendered with the variables event texts use (the
// country, its ruler and the ruler's pronouns, the province, the year), filled in from a script scope.
#pragma once

#include <string>

class CCountryTag;
class CScriptScope;

// The localised text of the key with the scope's variables bound. Every caller passes "---" as owner; a
// valid owner names OWNERNAME in place of the province's owner.
std::string ReplaceEventTextVariables(const std::string& key, const CScriptScope& scope, const CCountryTag& owner);

// The name the news of a choice gives the scope's country: the country's name; without a valid country the
// name of its province's owner, else of the province; empty without either.
std::string GetScopeCountryName(const CScriptScope& scope);
