#!/usr/bin/env python3
"""Writes the mixed schema set: three namespaces (a imports b and c, b imports c), each
split over a main document and an included one, ten groups of eleven named types per
namespace (330 named types), every behaviour of the XSD reader in each group. Run it in
this folder; the output is checked in."""

NS = {"a": "urn:bv:mixed:a", "b": "urn:bv:mixed:b", "c": "urn:bv:mixed:c"}
IMPORTS = {"a": ["b", "c"], "b": ["c"], "c": []}
REFS = {"a": "b", "b": "c", "c": "c"}  # whose head element a group's mixed type refers to
GROUPS = 10


def group(p, i):
    q = REFS[p]
    return f"""
  <!-- group {i} -->
  <xs:simpleType name="Code{i}"><xs:restriction base="xs:string">
    <xs:enumeration value="one"/><xs:enumeration value="two"/><xs:enumeration value="three"/>
  </xs:restriction></xs:simpleType>
  <xs:complexType name="Base{i}">
    <xs:sequence><xs:element name="id" type="xs:int"/><xs:element name="name" type="xs:string" minOccurs="0"/></xs:sequence>
    <xs:attribute name="version" type="xs:string"/>
  </xs:complexType>
  <xs:complexType name="Mid{i}"><xs:complexContent><xs:extension base="{p}:Base{i}">
    <xs:sequence><xs:choice>
      <xs:element name="x" type="xs:string"/>
      <xs:sequence><xs:element name="y" type="xs:int"/><xs:element name="z" type="xs:string" minOccurs="0"/></xs:sequence>
    </xs:choice></xs:sequence>
    <xs:attribute name="lang" type="xs:language"/>
  </xs:extension></xs:complexContent></xs:complexType>
  <xs:complexType name="Leaf{i}"><xs:complexContent><xs:extension base="{p}:Mid{i}">
    <xs:sequence maxOccurs="unbounded"><xs:element name="w" type="{p}:Code{i}"/></xs:sequence>
  </xs:extension></xs:complexContent></xs:complexType>
  <xs:complexType name="Narrow{i}"><xs:complexContent><xs:restriction base="{p}:Base{i}">
    <xs:sequence><xs:element name="id" type="xs:int"/></xs:sequence>
    <xs:attribute name="version" type="xs:string" use="prohibited"/>
  </xs:restriction></xs:complexContent></xs:complexType>
  <xs:complexType name="Abs{i}" abstract="true"><xs:sequence><xs:element name="label" type="xs:string"/></xs:sequence></xs:complexType>
  <xs:complexType name="Con{i}"><xs:complexContent><xs:extension base="{p}:Abs{i}">
    <xs:sequence><xs:element name="extra" type="xs:int"/></xs:sequence>
  </xs:extension></xs:complexContent></xs:complexType>
  <xs:complexType name="Mixed{i}" mixed="true"><xs:sequence>
    <xs:element ref="{q}:head{i}" minOccurs="0" maxOccurs="unbounded"/>
    <xs:element name="note" type="xs:string" minOccurs="0"/>
  </xs:sequence></xs:complexType>
  <xs:attributeGroup name="Attrs{i}">
    <xs:attribute name="currency"><xs:simpleType><xs:restriction base="xs:string">
      <xs:enumeration value="EUR"/><xs:enumeration value="USD"/></xs:restriction></xs:simpleType></xs:attribute>
    <xs:attribute name="stamp" type="xs:dateTime"/>
  </xs:attributeGroup>
  <xs:complexType name="Price{i}"><xs:simpleContent><xs:extension base="xs:decimal">
    <xs:attributeGroup ref="{p}:Attrs{i}"/>
  </xs:extension></xs:simpleContent></xs:complexType>
  <xs:complexType name="Open{i}">
    <xs:sequence><xs:any namespace="##other" processContents="lax" minOccurs="0" maxOccurs="unbounded"/></xs:sequence>
    <xs:anyAttribute namespace="##any" processContents="skip"/>
  </xs:complexType>
  <xs:group name="Grp{i}"><xs:sequence><xs:element name="k" type="xs:string"/><xs:element name="v" type="xs:string"/></xs:sequence></xs:group>
  <xs:complexType name="Rep{i}"><xs:sequence>
    <xs:group ref="{p}:Grp{i}" minOccurs="0" maxOccurs="unbounded"/>
    <xs:element name="end" type="xs:string"/>
  </xs:sequence></xs:complexType>
  <xs:element name="head{i}" type="{p}:Base{i}"/>
  <xs:element name="sub{i}" type="{p}:Mid{i}" substitutionGroup="{p}:head{i}"/>
  <xs:element name="subLeaf{i}" type="{p}:Leaf{i}" substitutionGroup="{p}:sub{i}"/>
  <xs:element name="absEl{i}" type="{p}:Abs{i}" abstract="true"/>
  <xs:element name="con{i}" type="{p}:Con{i}" substitutionGroup="{p}:absEl{i}"/>
  <xs:element name="doc{i}"><xs:complexType><xs:sequence>
    <xs:element ref="{p}:head{i}"/>
    <xs:element ref="{p}:absEl{i}" maxOccurs="3"/>
    <xs:element name="item"><xs:complexType>
      <xs:sequence><xs:element name="value" type="{p}:Code{i}"/></xs:sequence>
      <xs:attribute name="n" type="xs:int" use="required"/>
    </xs:complexType></xs:element>
    <xs:element name="rep" type="{p}:Rep{i}"/>
    <xs:element name="price" type="{p}:Price{i}" minOccurs="0"/>
    <xs:element name="mixed" type="{p}:Mixed{i}"/>
    <xs:element name="narrow" type="{p}:Narrow{i}"/>
    <xs:element name="open" type="{p}:Open{i}" minOccurs="0"/>
  </xs:sequence></xs:complexType></xs:element>
"""


def document(p, groups, head):
    xmlns = "".join(f' xmlns:{k}="{NS[k]}"' for k in sorted({p, REFS[p], *IMPORTS[p]}))
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           "<!-- Written by generate.py; do not edit. -->",
           f'<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="{NS[p]}"{xmlns}',
           '           elementFormDefault="qualified">']
    out += head
    out += [group(p, i) for i in groups]
    out.append("</xs:schema>")
    return "\n".join(out) + "\n"


for p in NS:
    half = GROUPS // 2
    imports = [f'  <xs:import namespace="{NS[q]}" schemaLocation="{q}.xsd"/>' for q in IMPORTS[p]]
    with open(f"{p}.xsd", "w") as f:
        f.write(document(p, range(half), imports + [f'  <xs:include schemaLocation="{p}_included.xsd"/>']))
    with open(f"{p}_included.xsd", "w") as f:
        f.write(document(p, range(half, GROUPS), imports))
