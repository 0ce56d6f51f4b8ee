/*
 * Turns enum values into text by using the value as an index into a static table, with "?" for a
 * value past the table's end.
 */
#include "graphics/RenderNames.h"

namespace
{
	// N comes from the array itself, so the bound follows the table: with three names, index 2 is
	// the last and 3 gives "?".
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
	// Checks the number of names only; their order must follow the enum by hand.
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
	static const char* const names[] = {"ADDRESSU", "ADDRESSV", "BORDERCOLOR", "MAGFILTER", "MINFILTER", "MIPFILTER", "MAXANISOTROPY"};
	static_assert(sizeof(names) / sizeof(names[0]) == SAMP_COUNT);
	return NameAt(names, state);
}

const char* GetPrimitiveTypeName(EPrimitiveType type)
{
	// Slot 0 is a filler that puts POINTLIST at 1 and TRIANGLEFAN at 6. No assertion guards this
	// table, so a new type without a name here prints "?".
	static const char* const names[] = {"?", "POINTLIST", "LINELIST", "LINESTRIP", "TRIANGLELIST", "TRIANGLESTRIP", "TRIANGLEFAN"};
	return NameAt(names, type);
}

const char* GetTransformName(ETransform transform)
{
	static const char* const names[] = {"VIEW", "PROJECTION", "WORLD"};
	static_assert(sizeof(names) / sizeof(names[0]) == TRANSFORM_COUNT);
	return NameAt(names, transform);
}
