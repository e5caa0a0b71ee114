#include "Classes/Net/AnswerValue.h"

#include "Classes/Net/AnswerDocument.h"

AnswerValue::Type AnswerValue::type() const { return doc ? doc->node(index).type : Type::Null; }

uint32_t AnswerValue::size() const {
    if (!doc) return 0;
    const auto& n = doc->node(index);
    return (n.type == Type::Array || n.type == Type::Object) ? n.count : 0;
}

AnswerValue AnswerValue::find(std::string_view key) const {
    if (!doc || doc->node(index).type != Type::Object) return {};
    for (uint32_t i = doc->node(index).firstChild; i != AnswerDocument::NONE; i = doc->node(i).next) {
        if (doc->node(i).key == key) return AnswerValue(doc, i);
    }
    return {};
}

bool AnswerValue::asBool() const { return doc && doc->node(index).boolean; }

std::string_view AnswerValue::text() const { return doc ? doc->node(index).text : std::string_view(); }

bool AnswerValue::isInteger() const { return doc && doc->node(index).type == Type::Number && doc->node(index).integer; }

int64_t AnswerValue::asInteger() const { return doc ? doc->node(index).intValue : 0; }

double AnswerValue::asDouble() const { return doc ? doc->node(index).number : 0.0; }

AnswerValue::Iterator& AnswerValue::Iterator::operator++() {
    index = doc->node(index).next;
    return *this;
}

AnswerValue::Iterator AnswerValue::begin() const {
    if (!doc) return Iterator(nullptr, AnswerDocument::NONE);
    const auto& n = doc->node(index);
    const bool container = n.type == Type::Array || n.type == Type::Object;
    return Iterator(doc, container ? n.firstChild : AnswerDocument::NONE);
}

AnswerValue::Iterator AnswerValue::end() const { return Iterator(doc, AnswerDocument::NONE); }
