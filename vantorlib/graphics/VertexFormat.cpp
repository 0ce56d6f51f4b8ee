#include "graphics/VertexFormat.h"

namespace
{
	const EDeclType FLOAT_TYPES[] = {DECLTYPE_FLOAT1, DECLTYPE_FLOAT2, DECLTYPE_FLOAT3, DECLTYPE_FLOAT4};

	// Floats of texture coordinate set i: the size code 0 means two, 1 three, 2 four and 3 one.
	int TexCoordFloats(uint32_t fvf, int set)
	{
		static const int floats[] = {2, 3, 4, 1};
		return floats[(fvf >> (set * 2 + 16)) & 3];
	}

	// Blend weights after the position: none, or 1 to 5 floats for the codes XYZB1 to XYZB5.
	int BlendWeights(uint32_t fvf)
	{
		const uint32_t position = fvf & FVF_POSITION_MASK;
		if (position < FVF_XYZB1)
			return 0;
		return static_cast<int>((position - FVF_XYZB1) / 2 + 1);
	}

	void Append(std::vector<SVertexElement>& elements, uint16_t& offset, EDeclType type, EDeclUsage usage, uint8_t index)
	{
		elements.push_back(SVertexElement{0, offset, type, usage, index});
		offset = static_cast<uint16_t>(offset + GetDeclTypeSize(type));
	}

	// The fields of the format into elements; answers the bytes of the whole vertex.
	uint32_t BuildElements(uint32_t fvf, std::vector<SVertexElement>& elements)
	{
		uint16_t offset = 0;
		if ((fvf & FVF_POSITION_MASK) == FVF_XYZRHW)
			Append(elements, offset, DECLTYPE_FLOAT4, DECLUSAGE_POSITIONT, 0);
		else if ((fvf & FVF_POSITION_MASK) != 0)
			Append(elements, offset, DECLTYPE_FLOAT3, DECLUSAGE_POSITION, 0);
		const int weights = BlendWeights(fvf);
		if (weights > 0)
		{
			Append(elements, offset, FLOAT_TYPES[weights > 4 ? 3 : weights - 1], DECLUSAGE_BLENDWEIGHT, 0);
			// A fifth weight has no field of its own but takes its room.
			if (weights == 5)
				offset = static_cast<uint16_t>(offset + 4);
		}
		if ((fvf & FVF_NORMAL) != 0)
			Append(elements, offset, DECLTYPE_FLOAT3, DECLUSAGE_NORMAL, 0);
		if ((fvf & FVF_PSIZE) != 0)
			Append(elements, offset, DECLTYPE_FLOAT1, DECLUSAGE_PSIZE, 0);
		if ((fvf & FVF_DIFFUSE) != 0)
			Append(elements, offset, DECLTYPE_COLOR, DECLUSAGE_COLOR, 0);
		if ((fvf & FVF_SPECULAR) != 0)
			Append(elements, offset, DECLTYPE_COLOR, DECLUSAGE_COLOR, 1);
		const int sets = static_cast<int>((fvf & FVF_TEXCOUNT_MASK) >> FVF_TEXCOUNT_SHIFT);
		for (int set = 0; set < sets && set < 8; ++set)
			Append(elements, offset, FLOAT_TYPES[TexCoordFloats(fvf, set) - 1], DECLUSAGE_TEXCOORD, static_cast<uint8_t>(set));
		return offset;
	}
}

uint32_t GetFvfVertexSize(uint32_t fvf)
{
	std::vector<SVertexElement> elements;
	return BuildElements(fvf, elements);
}

std::vector<SVertexElement> GetFvfElements(uint32_t fvf)
{
	std::vector<SVertexElement> elements;
	BuildElements(fvf, elements);
	return elements;
}
