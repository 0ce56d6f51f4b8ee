// The base of the effects whose value is a province id (capital, cores, temporary claims): an id off the map
// is logged when read, and the effect then does nothing.
#pragma once

#include "effects/Effect.h"

class CCountry;
class CProvince;

class CProvinceIdEffect : public CEffect
{
public:
	// A number; "this" and "from" set their flag and read as 0.
	void ReadValue(const CToken& value) override;

	int GetValue() const { return m_Value; }

protected:
	CProvinceIdEffect() = default;
	// The game province of the id; null for an id off the map.
	static CProvince* FindGameProvince(int id);
	// Whether the id names a province of the map; without a game every id passes.
	static bool IsOnMap(int id);
	// Reads the number and logs an id off the map.
	void ReadProvinceId(const CToken& value);
	void SetValue(int value) { m_Value = value; }
	// The line of a merged run: the key with the variable "\xA7Y" + the names + "\xA7W". The last effect of a
	// run may itself change nothing; the names before it still show. Empty when there are no names.
	static std::string GetRunText(const char* key, const char* variable, const std::string& pending,
								  const std::string& group);

private:
	int m_Value = 0;
};
