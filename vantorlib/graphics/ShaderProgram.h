// A vertex and a pixel shader of a render device linked into one program, with the values of its uniforms.
//
// Programs are written in GLSL 3.30. The device puts the version line in front of both sources, and
// in front of the vertex shader a function every vertex shader ends with:
//   gl_Position = VantorClip(position);
// where position is in the clip space of the row-vector matrices the engine uses (y up, depth 0 to 1).
// Vertex fields arrive in the inputs vantor_Position, vantor_BlendWeight, vantor_BlendIndices,
// vantor_Normal, vantor_PointSize, vantor_Color0, vantor_Color1, vantor_Tangent and vantor_TexCoord0
// to vantor_TexCoord7, as the vertex declaration names them; the pixel shader writes vantor_FragColor.
// Matrices are stored as the engine keeps them, row by row: a shader computes M * v for v x M. A
// sampler uniform takes the number of the texture stage it reads.
#pragma once

#include <string>

#include "graphics/RenderResource.h"

struct SMatrix;

class CShaderProgram : public CRenderResource
{
public:
	// The handle of a uniform, or -1 when the program has none of that name.
	virtual int GetUniform(const std::string& name) = 0;
	// Values of a float, vector or float array uniform, count floats in all; stored until the program draws.
	virtual void SetFloats(int uniform, const float* values, int count) = 0;
	// Values of an integer or sampler uniform.
	virtual void SetInts(int uniform, const int* values, int count) = 0;
	virtual void SetMatrix(int uniform, const SMatrix& matrix) = 0;
};
