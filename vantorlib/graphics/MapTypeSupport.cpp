#include "graphics/MapTypeSupport.h"

#include "core/FileException.h"
#include "core/FixedPoint.h"
#include "core/Log.h"
#include "graphics/Graphics.h"
#include "script/ScriptReader.h"

int LoadMapEffect(CGraphics& graphics, const std::string& fileName, const std::string& key, const std::string& typeName)
{
	try
	{
		return graphics.GetEffectManager().LoadEffect(fileName, key, graphics.GetDevice());
	}
	catch (const CFileException& exception)
	{
		CLog("mapeffect", __LINE__, LOG_VANTOR_ERROR) << "Effect " << fileName << " of " << typeName << " not found: " << exception.GetDescription()
													 << std::endl;
		return 0;
	}
}

bool ReadMapDecimal(CScriptReader& reader, float& out)
{
	CFixedPoint value;
	if (!reader.ReadFixedPoint(value))
		return false;
	out = static_cast<float>(value.GetRaw()) / 1000.0f;
	return true;
}
