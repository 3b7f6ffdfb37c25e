#pragma once
// How a record declares its members for the object mapper (JsonMgr's
// ObjectMapper). A record class includes only this header.
//
// Each record lists its members once, in declaration order:
//
//     struct RebuildSaveData {
//         std::vector<RebuildShopProgress> ShopProgress;  // a property
//         int32_t id = 1;
//         int32_t rebuildCardNum = 0;
//         int32_t lastRebuildEnemyId = 0;
//
//         CC_JSON_PROPERTIES(ShopProgress)
//         CC_JSON_FIELDS(id, rebuildCardNum, lastRebuildEnemyId)
//     };
//
// writes {"ShopProgress":[],"id":1,"rebuildCardNum":0,"lastRebuildEnemyId":0}.
//
// - The key is the member's name, letter for letter.
// - The file lists the properties first, then the fields, each group in the
//   order given here; where the two macros stand in the class does not
//   matter. A record whose members are all of one group may use either macro.
// - Reading matches keys to members by exact name; unknown keys are skipped
//   with their whole value and members without a key keep what the record's
//   parameterless constructor gave them (every record read needs one).
// - Static members may be listed like any other.
// - A record derived from another lists the members it inherits as well: its
//   own macro replaces the base's.
//
// Member types: bool; signed and unsigned 8- to 64-bit integers; float;
// double; char (a one-character string); enumerations (written as their
// number); std::string (UTF-8); std::vector of any of these (not of bool);
// dictionaries (std::map, or any map type with key_type, mapped_type,
// try_emplace and ordered iteration; string or integer keys); other records;
// std::optional, std::unique_ptr and std::shared_ptr of any of these, for
// values that may be absent (null in the file).
//
// A record that cannot carry the macros (it belongs to another folder)
// declares its members beside it, at namespace scope in the record's own
// namespace:
//
//     CC_JSON_FIELDS_OF(SkillDataTable, id, name, description, type)
//     CC_JSON_PROPERTIES_OF(SomeRecord, ...)
//
// Unusual members are described by hand in the same shape; a read-only value
// (a getter without a setter) is written and, when read, skipped:
//
//     template <class Self, class Visit>
//     static void JsonProperties(Self& self, Visit& visit) {
//         visit("Level", self.Level);
//         visit.ReadOnly("Total", self.Total());
//     }

#define CC_JSON_FIELDS(...)                                                                     \
    template <class CcJsonSelf_, class CcJsonVisit_>                                            \
    static void JsonFields([[maybe_unused]] CcJsonSelf_& self, [[maybe_unused]] CcJsonVisit_& visit) { \
        CC_JSON_DETAIL_FOR_EACH(CC_JSON_DETAIL_VISIT, __VA_ARGS__)                              \
    }

#define CC_JSON_PROPERTIES(...)                                                                 \
    template <class CcJsonSelf_, class CcJsonVisit_>                                            \
    static void JsonProperties([[maybe_unused]] CcJsonSelf_& self, [[maybe_unused]] CcJsonVisit_& visit) { \
        CC_JSON_DETAIL_FOR_EACH(CC_JSON_DETAIL_VISIT, __VA_ARGS__)                              \
    }

#define CC_JSON_FIELDS_OF(Type, ...)                                                            \
    template <class CcJsonVisit_>                                                               \
    void JsonFields([[maybe_unused]] Type& self, [[maybe_unused]] CcJsonVisit_& visit) {        \
        CC_JSON_DETAIL_FOR_EACH(CC_JSON_DETAIL_VISIT, __VA_ARGS__)                              \
    }                                                                                           \
    template <class CcJsonVisit_>                                                               \
    void JsonFields([[maybe_unused]] const Type& self, [[maybe_unused]] CcJsonVisit_& visit) {  \
        CC_JSON_DETAIL_FOR_EACH(CC_JSON_DETAIL_VISIT, __VA_ARGS__)                              \
    }

#define CC_JSON_PROPERTIES_OF(Type, ...)                                                        \
    template <class CcJsonVisit_>                                                               \
    void JsonProperties([[maybe_unused]] Type& self, [[maybe_unused]] CcJsonVisit_& visit) {    \
        CC_JSON_DETAIL_FOR_EACH(CC_JSON_DETAIL_VISIT, __VA_ARGS__)                              \
    }                                                                                           \
    template <class CcJsonVisit_>                                                               \
    void JsonProperties([[maybe_unused]] const Type& self, [[maybe_unused]] CcJsonVisit_& visit) { \
        CC_JSON_DETAIL_FOR_EACH(CC_JSON_DETAIL_VISIT, __VA_ARGS__)                              \
    }

// ---- machinery -------------------------------------------------------------
#define CC_JSON_DETAIL_VISIT(member) visit(#member, self.member);

// Applies `macro` to each argument (up to 256 of them).
#define CC_JSON_DETAIL_FOR_EACH(macro, ...) \
    __VA_OPT__(CC_JSON_DETAIL_EXPAND(CC_JSON_DETAIL_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define CC_JSON_DETAIL_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(CC_JSON_DETAIL_FOR_EACH_AGAIN CC_JSON_DETAIL_PARENS(macro, __VA_ARGS__))
#define CC_JSON_DETAIL_FOR_EACH_AGAIN() CC_JSON_DETAIL_FOR_EACH_STEP
#define CC_JSON_DETAIL_PARENS ()
#define CC_JSON_DETAIL_EXPAND(...) CC_JSON_DETAIL_EXPAND4(CC_JSON_DETAIL_EXPAND4(CC_JSON_DETAIL_EXPAND4(CC_JSON_DETAIL_EXPAND4(__VA_ARGS__))))
#define CC_JSON_DETAIL_EXPAND4(...) CC_JSON_DETAIL_EXPAND3(CC_JSON_DETAIL_EXPAND3(CC_JSON_DETAIL_EXPAND3(CC_JSON_DETAIL_EXPAND3(__VA_ARGS__))))
#define CC_JSON_DETAIL_EXPAND3(...) CC_JSON_DETAIL_EXPAND2(CC_JSON_DETAIL_EXPAND2(CC_JSON_DETAIL_EXPAND2(CC_JSON_DETAIL_EXPAND2(__VA_ARGS__))))
#define CC_JSON_DETAIL_EXPAND2(...) CC_JSON_DETAIL_EXPAND1(CC_JSON_DETAIL_EXPAND1(CC_JSON_DETAIL_EXPAND1(CC_JSON_DETAIL_EXPAND1(__VA_ARGS__))))
#define CC_JSON_DETAIL_EXPAND1(...) __VA_ARGS__
