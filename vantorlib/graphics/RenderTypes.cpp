/*
 * Answers sizes and classes of the device's formats, primitives and vertex fields by plain lookup,
 * and carries floats in and out of 32-bit states. The functions keep no state, and the size
 * lookups answer 0 for a value they do not list.
 */
#include "graphics/RenderTypes.h"

#include <cstring>

int GetFormatBytes(EFormat format)
{
	switch (format)
	{
	case FORMAT_A8R8G8B8:
	case FORMAT_X8R8G8B8:
	case FORMAT_D24S8:
	case FORMAT_D24X8:
	case FORMAT_INDEX32:
	case FORMAT_R32F:
		return 4;
	case FORMAT_R8G8B8:
		return 3;
	case FORMAT_R5G6B5:
	case FORMAT_X1R5G5B5:
	case FORMAT_A1R5G5B5:
	case FORMAT_A4R4G4B4:
	case FORMAT_X4R4G4B4:
	case FORMAT_A8L8:
	case FORMAT_D16:
	case FORMAT_INDEX16:
	case FORMAT_R16F:
		return 2;
	case FORMAT_A8:
	case FORMAT_L8:
		return 1;
	// Per 4 x 4 block, not per pixel: a 16 x 16 level has 16 blocks, so 128 bytes here.
	case FORMAT_DXT1:
		return 8;
	case FORMAT_DXT3:
	case FORMAT_DXT5:
		return 16;
	case FORMAT_UNKNOWN:
		break;
	}
	return 0;
}

bool IsCompressedFormat(EFormat format)
{
	return format == FORMAT_DXT1 || format == FORMAT_DXT3 || format == FORMAT_DXT5;
}

bool IsDepthFormat(EFormat format)
{
	return format == FORMAT_D24S8 || format == FORMAT_D24X8 || format == FORMAT_D16;
}

bool IsIndexFormat(EFormat format)
{
	return format == FORMAT_INDEX16 || format == FORMAT_INDEX32;
}

int GetPrimitiveVertexCount(EPrimitiveType type, int primitiveCount)
{
	switch (type)
	{
	case PRIMITIVE_POINTLIST:
		return primitiveCount;
	case PRIMITIVE_LINELIST:
		return primitiveCount * 2;
	// Each line after the first reuses the previous end: 3 lines take 4 vertices.
	case PRIMITIVE_LINESTRIP:
		return primitiveCount + 1;
	case PRIMITIVE_TRIANGLELIST:
		return primitiveCount * 3;
	case PRIMITIVE_TRIANGLESTRIP:
	// Each triangle after the first adds one vertex: 3 triangles take 5. A count of 0 still
	// answers 2.
	case PRIMITIVE_TRIANGLEFAN:
		return primitiveCount + 2;
	}
	return 0;
}

uint32_t FloatState(float value)
{
	uint32_t bits;
	// Copies the bits instead of converting the number, so 1.0f becomes 0x3F800000, not 1; a
	// pointer cast would break the aliasing rules.
	std::memcpy(&bits, &value, sizeof(bits));
	return bits;
}

float StateFloat(uint32_t value)
{
	float f;
	std::memcpy(&f, &value, sizeof(f));
	return f;
}

int GetDeclTypeSize(EDeclType type)
{
	switch (type)
	{
	case DECLTYPE_FLOAT1:
	case DECLTYPE_COLOR:
	case DECLTYPE_UBYTE4:
	case DECLTYPE_UBYTE4N:
	case DECLTYPE_SHORT2:
	case DECLTYPE_SHORT2N:
	case DECLTYPE_USHORT2N:
	case DECLTYPE_FLOAT16_2:
		return 4;
	case DECLTYPE_FLOAT2:
	case DECLTYPE_SHORT4:
	case DECLTYPE_SHORT4N:
	case DECLTYPE_USHORT4N:
	case DECLTYPE_FLOAT16_4:
		return 8;
	case DECLTYPE_FLOAT3:
		return 12;
	case DECLTYPE_FLOAT4:
		return 16;
	}
	return 0;
}
