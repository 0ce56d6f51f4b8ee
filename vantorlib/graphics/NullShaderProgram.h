// The shader program of the null and recording devices: it hands out a handle for every uniform name and keeps no values.
#pragma once

#include <map>

#include "graphics/ShaderProgram.h"

class CNullShaderProgram : public CShaderProgram
{
public:
	int GetUniform(const std::string& name) override;
	void SetFloats(int, const float*, int) override {}
	void SetInts(int, const int*, int) override {}
	void SetMatrix(int, const SMatrix&) override {}

private:
	std::map<std::string, int> m_Uniforms;
};
