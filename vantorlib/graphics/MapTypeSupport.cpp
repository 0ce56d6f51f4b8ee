/*
 * Forwards effect loading to the effect manager with the graphics object's device, and turns
 * script decimals into floats.
 */
#include "graphics/MapTypeSupport.h"

#include "core/FixedPoint.h"
#include "graphics/Graphics.h"
#include "script/ScriptReader.h"

int LoadMapEffect(CGraphics& graphics, const std::string& fileName, const std::string& key, const std::string& typeName)
{
	return graphics.GetEffectManager().LoadEffectOf(fileName, key, graphics.GetDevice(), typeName);
}

bool ReadMapDecimal(CScriptReader& reader, float& out)
{
	CFixedPoint value;
	if (!reader.ReadFixedPoint(value))
		return false;
	// The raw value counts thousandths: 1250 becomes 1.25.
	out = static_cast<float>(value.GetRaw()) / 1000.0f;
	return true;
}
