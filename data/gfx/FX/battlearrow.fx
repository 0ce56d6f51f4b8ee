// The arrows of battles and movements: a strip lying flat in the arrow's x-z plane (the position's x and y), its
// texture repeating along it and its opacity (the third texture coordinate) rising from the tail to the head.

parameters
{
	mat4 WorldViewProjectionMatrix;
	sampler2D tex0 { AddressU = Wrap; AddressV = Clamp; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
}

varyings
{
	vec3 uvw;
}

vertex
{
	vec4 Arrow()
	{
		uvw = vantor_TexCoord0.xyz;
		return WorldViewProjectionMatrix * vec4(vantor_Position.x, 0.0, vantor_Position.y, 1.0);
	}
}

fragment
{
	vec4 Faded()
	{
		vec4 colour = texture(tex0, uvw.xy);
		return vec4(colour.rgb, colour.a * uvw.z);
	}
}

technique arrow
{
	pass
	{
		vertex = Arrow;
		fragment = Faded;
		AlphaBlendEnable = true;
		SrcBlend = SrcAlpha;
		DestBlend = InvSrcAlpha;
		ZWriteEnable = false;
		CullMode = None;
	}
}
