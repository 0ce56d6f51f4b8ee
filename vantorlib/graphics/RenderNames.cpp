#include "graphics/RenderNames.h"

#include <cstdio>

namespace
{
	template <size_t N>
	const char* NameAt(const char* const (&names)[N], uint32_t index)
	{
		return index < N ? names[index] : "?";
	}
}

const char* GetRenderStateName(ERenderState state)
{
	static const char* const names[] = {"ZENABLE", "FILLMODE", "ZWRITEENABLE", "ALPHATESTENABLE", "SRCBLEND", "DESTBLEND", "BLENDOP",
		"CULLMODE", "ZFUNC", "ALPHAREF", "ALPHAFUNC", "DITHERENABLE", "ALPHABLENDENABLE", "SPECULARENABLE", "TEXTUREFACTOR", "LIGHTING",
		"AMBIENT", "COLORVERTEX", "NORMALIZENORMALS", "POINTSIZE", "POINTSIZE_MIN", "POINTSIZE_MAX", "POINTSPRITEENABLE",
		"POINTSCALEENABLE", "POINTSCALE_A", "POINTSCALE_B", "POINTSCALE_C", "SCISSORTESTENABLE", "COLORWRITEENABLE"};
	static_assert(sizeof(names) / sizeof(names[0]) == RS_COUNT);
	return NameAt(names, state);
}

const char* GetTextureStageStateName(ETextureStageState state)
{
	static const char* const names[] = {"COLOROP", "COLORARG1", "COLORARG2", "ALPHAOP", "ALPHAARG1", "ALPHAARG2", "TEXCOORDINDEX"};
	static_assert(sizeof(names) / sizeof(names[0]) == TSS_COUNT);
	return NameAt(names, state);
}

const char* GetSamplerStateName(ESamplerState state)
{
	static const char* const names[] = {"ADDRESSU", "ADDRESSV", "ADDRESSW", "BORDERCOLOR", "MAGFILTER", "MINFILTER", "MIPFILTER", "MAXANISOTROPY"};
	static_assert(sizeof(names) / sizeof(names[0]) == SAMP_COUNT);
	return NameAt(names, state);
}

const char* GetPrimitiveTypeName(EPrimitiveType type)
{
	static const char* const names[] = {"?", "POINTLIST", "LINELIST", "LINESTRIP", "TRIANGLELIST", "TRIANGLESTRIP", "TRIANGLEFAN"};
	return NameAt(names, type);
}

const char* GetTransformName(ETransform transform)
{
	static const char* const names[] = {"VIEW", "PROJECTION", "WORLD"};
	static_assert(sizeof(names) / sizeof(names[0]) == TRANSFORM_COUNT);
	return NameAt(names, transform);
}

std::string GetRenderResultName(RenderResult result)
{
	static const struct
	{
		RenderResult result;
		const char* name;
	} names[] = {{RESULT_OK, "RESULT_OK"}, {RESULT_WRONG_TEXTURE_FORMAT, "RESULT_WRONG_TEXTURE_FORMAT"},
		{RESULT_OUT_OF_VIDEO_MEMORY, "RESULT_OUT_OF_VIDEO_MEMORY"}, {RESULT_DEVICE_LOST, "RESULT_DEVICE_LOST"},
		{RESULT_DEVICE_NOT_RESET, "RESULT_DEVICE_NOT_RESET"}, {RESULT_NOT_AVAILABLE, "RESULT_NOT_AVAILABLE"},
		{RESULT_INVALID_CALL, "RESULT_INVALID_CALL"}, {RESULT_INVALID_DATA, "RESULT_INVALID_DATA"}, {RESULT_OUT_OF_MEMORY, "RESULT_OUT_OF_MEMORY"}};
	for (const auto& entry : names)
		if (entry.result == result)
			return entry.name;
	char hex[16];
	std::snprintf(hex, sizeof(hex), "0x%08X", static_cast<uint32_t>(result));
	return hex;
}
