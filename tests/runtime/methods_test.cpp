/*
 * Exercises call_method, which finds a method by its name and the type of the receiver. In the
 * tables a row holds the receiver, the method name, the arguments, the described result and the
 * receiver's repr after the call, so the last column shows both what a successful call changed and
 * that a failed one changed nothing. The other tests follow sharing between values: they change
 * one value and read another, or compare object pointers. Those that build a cycle have to break
 * it again, because reference counts alone would not free it.
 */
#include "runtime/methods.h"

#include <gtest/gtest.h>

#include "describe.h"

namespace tarnek {
namespace {

using namespace test_support;

// Builds a new list for each row, since the methods change their receiver and rows must not affect
// each other.
PyValue l123() { return list_of({1, 2, 3}); }

// Lists also answer to names known from deques and sets. There add and update skip items already
// present, so updating [1] with [2, 2, 1, 3] gives [1, 2, 3], and discard ignores a missing value
// where remove fails.
TEST(ListMethods, ChangeInPlaceOrFailUnchanged) {
  // The index rules differ by method. Insert clamps: -10 goes to the front, 100 to the end, and -1
  // means index 2 in a list of three, just before the last item. Pop rejects what is out of range,
  // so 3 and -4 fail while -3 takes the first item. True works as index 1 but 0.0 is refused, and
  // an empty list reports the Index error even when the argument is not an integer. Searches go by
  // equality, so 1, True and 1.0 all count as 1.
  check_methods({
      {l123(), "append", {4}, "NoneType None", "[1, 2, 3, 4]"},
      {l123(), "append", {}, "error Type(\"append() missing an argument\")", "[1, 2, 3]"},
      {l123(), "appendleft", {0}, "NoneType None", "[0, 1, 2, 3]"},
      {l123(), "extend", {"ab"}, "NoneType None", "[1, 2, 3, 'a', 'b']"},
      {l123(), "extend", {dict_of({{"k", 1}})}, "NoneType None", "[1, 2, 3, 'k']"},
      {l123(), "extend", {5}, "error Type(\"object is not iterable\")", "[1, 2, 3]"},
      {l123(), "insert", {-10, 0}, "NoneType None", "[0, 1, 2, 3]"},
      {l123(), "insert", {100, 9}, "NoneType None", "[1, 2, 3, 9]"},
      {l123(), "insert", {-1, 7}, "NoneType None", "[1, 2, 7, 3]"},
      {l123(), "insert", {true, 7}, "NoneType None", "[1, 7, 2, 3]"},
      {l123(), "insert", {0}, "error Type(\"insert() missing an argument\")", "[1, 2, 3]"},
      {l123(), "insert", {0.0, 7}, "error Type(\"an integer is required\")", "[1, 2, 3]"},
      {l123(), "pop", {}, "int 3", "[1, 2]"},
      {l123(), "pop", {-1}, "int 3", "[1, 2]"},
      {l123(), "pop", {-3}, "int 1", "[2, 3]"},
      {l123(), "pop", {3}, "error Index", "[1, 2, 3]"},
      {l123(), "pop", {-4}, "error Index", "[1, 2, 3]"},
      {list_of({}), "pop", {"x"}, "error Index", "[]"},
      {list_of({1}), "pop", {1.0}, "error Type(\"an integer is required\")", "[1]"},
      {list_of({1}), "pop", {big("18446744073709551616")}, "error Unsupported(\"an integer beyond 64 bits\")", "[1]"},
      {l123(), "popleft", {}, "int 1", "[2, 3]"},
      {list_of({}), "popleft", {}, "error Index", "[]"},
      {list_of({1, 2, 1}), "remove", {1}, "NoneType None", "[2, 1]"},
      {list_of({1, 2}), "remove", {2.0}, "NoneType None", "[1]"},
      {list_of({1}), "remove", {2}, "error Value(\"list.remove(x): x not in list\")", "[1]"},
      {l123(), "reverse", {}, "NoneType None", "[3, 2, 1]"},
      {list_of({1, 2, 1}), "index", {1}, "int 0", "[1, 2, 1]"},
      {list_of({1, 2}), "index", {"a"}, "error Value(\"'a' is not in list\")", "[1, 2]"},
      {list_of({1, 2}), "index", {}, "error Type(\"index() missing an argument\")", "[1, 2]"},
      {list_of({2}), "count", {2.0}, "int 1", "[2]"},
      {list_of({1, true, 1.0, 2}), "count", {1}, "int 3", "[1, True, 1.0, 2]"},
      {l123(), "clear", {}, "NoneType None", "[]"},
      {list_of({1, 2}), "add", {2}, "NoneType None", "[1, 2]"},
      {list_of({1, 2}), "add", {3}, "NoneType None", "[1, 2, 3]"},
      {list_of({1}), "update", {list_of({2, 2, 1, 3})}, "NoneType None", "[1, 2, 3]"},
      {list_of({1, 2}), "discard", {5}, "NoneType None", "[1, 2]"},
      {list_of({1, 2, 1}), "discard", {1}, "NoneType None", "[2, 1]"},
      {list_of({3, 1}), "sort", {}, "error Unsupported(\"method .sort\")", "[3, 1]"},
      {list_of({3, 1}), "Append", {1}, "error Unsupported(\"method .Append\")", "[3, 1]"},
  });
}

TEST(ListMethods, CopyIsShallowAndNew) {
  const PyValue inner = list_of({1});
  const PyValue l = list_of({inner});
  const PyValue copy = *call_method(l, "copy");
  // Only the copy grows from this append, while the next one, on the shared inner list, shows up
  // in both.
  ASSERT_TRUE(call_method(copy, "append", {2}).has_value());
  ASSERT_TRUE(call_method(inner, "append", {9}).has_value());
  EXPECT_EQ(value_repr(l), "[[1, 9]]");
  EXPECT_EQ(value_repr(copy), "[[1, 9], 2]");
}

TEST(ListMethods, AListWorkingOnItself) {
  const PyValue l = list_of({1, 2});
  // The items to add have to be settled before the list grows; walking the live list would keep
  // finding new ones.
  ASSERT_TRUE(call_method(l, "extend", {l}).has_value());
  EXPECT_EQ(value_repr(l), "[1, 2, 1, 2]");

  const PyValue m = list_of({1});
  ASSERT_TRUE(call_method(m, "append", {m}).has_value());
  EXPECT_EQ(m.items().size(), 2u);
  // Compares pointers because the list now contains itself.
  EXPECT_EQ(m.items()[1].object(), m.object());
  m.items().pop_back();  // break the cycle so the list is released

  const PyValue n = list_of({1, 2});
  // The list is compared with its items 1 and 2, not with itself, so it is not found.
  EXPECT_EQ(describe(call_method(n, "remove", {n})), "error Value(\"list.remove(x): x not in list\")");
  EXPECT_EQ(describe(call_method(n, "count", {n})), "int 0");
}

TEST(TupleMethods, IndexAndCountOnly) {
  // One tuple can serve all the rows because none of the calls can change it.
  const PyValue t = tuple_of({5, 6, 5});
  // The message for a missing item says "list" for tuples as well.
  check_methods({
      {t, "index", {6}, "int 1", "(5, 6, 5)"},
      {t, "index", {7}, "error Value(\"7 is not in list\")", "(5, 6, 5)"},
      {t, "count", {5.0}, "int 2", "(5, 6, 5)"},
      {t, "append", {3}, "error Unsupported(\"method .append\")", "(5, 6, 5)"},
      {t, "copy", {}, "error Unsupported(\"method .copy\")", "(5, 6, 5)"},
  });
}

TEST(DictMethods, LookupsAndChanges) {
  // A function rather than a value, so each row gets a fresh dict.
  const auto d = [] { return dict_of({{"a", 1}, {"b", 2}}); };
  // Keys match by equality, so 1.0 finds the entry stored under 1. For a missing key without a
  // default, get returns None, pop gives a Key error, and setdefault complains about the argument;
  // when the key exists, setdefault does without it. Keys, values and items come back as plain
  // lists in insertion order. Update keeps an existing key in its place with the new value and
  // adds new keys at the end, and it refuses anything but a dict, even a list of pairs.
  check_methods({
      {d(), "get", {"b"}, "int 2", "{'a': 1, 'b': 2}"},
      {d(), "get", {"z"}, "NoneType None", "{'a': 1, 'b': 2}"},
      {d(), "get", {"z", 0}, "int 0", "{'a': 1, 'b': 2}"},
      {dict_of({{1, "x"}}), "get", {1.0}, "str 'x'", "{1: 'x'}"},
      {d(), "get", {}, "error Type(\"get() missing an argument\")", "{'a': 1, 'b': 2}"},
      {d(), "pop", {"a"}, "int 1", "{'b': 2}"},
      {d(), "pop", {"z"}, "error Key(\"'z'\")", "{'a': 1, 'b': 2}"},
      {d(), "pop", {"z", 9}, "int 9", "{'a': 1, 'b': 2}"},
      {d(), "setdefault", {"a"}, "int 1", "{'a': 1, 'b': 2}"},
      {d(), "setdefault", {"c", 3}, "int 3", "{'a': 1, 'b': 2, 'c': 3}"},
      {d(), "setdefault", {"c"}, "error Type(\"setdefault() missing an argument\")", "{'a': 1, 'b': 2}"},
      {d(), "keys", {}, "list ['a', 'b']", "{'a': 1, 'b': 2}"},
      {d(), "values", {}, "list [1, 2]", "{'a': 1, 'b': 2}"},
      {d(), "items", {}, "list [('a', 1), ('b', 2)]", "{'a': 1, 'b': 2}"},
      {d(), "copy", {}, "dict {'a': 1, 'b': 2}", "{'a': 1, 'b': 2}"},
      {d(), "clear", {}, "NoneType None", "{}"},
      {d(), "update", {dict_of({{"a", 5}, {"c", 3}})}, "NoneType None", "{'a': 5, 'b': 2, 'c': 3}"},
      {d(),
       "update",
       {list_of({tuple_of({"b", 2})})},
       "error Unsupported(\"dict.update with a non-dict\")",
       "{'a': 1, 'b': 2}"},
      {d(), "update", {}, "error Type(\"update() missing an argument\")", "{'a': 1, 'b': 2}"},
      {d(), "index", {1}, "error Unsupported(\"method .index\")", "{'a': 1, 'b': 2}"},
      {d(), "append", {1}, "error Unsupported(\"method .append\")", "{'a': 1, 'b': 2}"},
  });
}

TEST(DictMethods, SetdefaultReturnsTheStoredObject) {
  const PyValue d = dict_of({});
  const PyValue stored = *call_method(d, "setdefault", {"k", list_of({})});
  // Appending through the returned value must reach the list inside the dict, so setdefault may
  // not hand back a copy.
  ASSERT_TRUE(call_method(stored, "append", {1}).has_value());
  EXPECT_EQ(value_repr(d), "{'k': [1]}");
  const PyValue again = *call_method(d, "setdefault", {"k", list_of({})});
  // The key now exists, so the second empty list is ignored and the first object returned.
  EXPECT_EQ(again.object(), stored.object());
}

TEST(DictMethods, KeysAndCopiesAreDetached) {
  const PyValue d = dict_of({{"a", 1}});
  const PyValue keys = *call_method(d, "keys");
  const PyValue copy = *call_method(d, "copy");
  // From here the key list, the copy and the dict are each changed once; each must show its own
  // change and neither of the others.
  ASSERT_TRUE(call_method(keys, "append", {"x"}).has_value());
  ASSERT_TRUE(call_method(copy, "setdefault", {"y", 0}).has_value());
  ASSERT_TRUE(call_method(d, "setdefault", {"b", 2}).has_value());
  EXPECT_EQ(value_repr(d), "{'a': 1, 'b': 2}");
  EXPECT_EQ(value_repr(keys), "['a', 'x']");
  EXPECT_EQ(value_repr(copy), "{'a': 1, 'y': 0}");
}

TEST(DictMethods, UpdateWithItselfChangesNothing) {
  const PyValue d = dict_of({{"a", 1}, {"b", 2}});
  // The dict is read and written at once; this adds no keys, as each one is already there.
  ASSERT_TRUE(call_method(d, "update", {d}).has_value());
  EXPECT_EQ(value_repr(d), "{'a': 1, 'b': 2}");
}

TEST(NumericMethods, ConjugateIsIntegerBitLength) {
  // Fractions are reduced first, so 4/2 is whole, while a complex number lacks is_integer even
  // with a zero imaginary part. Conjugate turns True into the int 1 and ignores extra arguments.
  // Bit length counts the bits of the magnitude: -8 is 1000 in binary and gives 4, and -256 gives
  // 9. The magnitude of INT64_MIN is 2^63, which needs 64 bits and does not fit in a signed 64-bit
  // integer, so negating it there would overflow.
  check_methods({
      {2.5, "is_integer", {}, "bool False", "2.5"},
      {2.0, "is_integer", {}, "bool True", "2.0"},
      {-0.0, "is_integer", {}, "bool True", "-0.0"},
      {inf_value(), "is_integer", {}, "bool False", "inf"},
      {nan_value(), "is_integer", {}, "bool False", "nan"},
      {7, "is_integer", {}, "bool True", "7"},
      {frac(4, 2), "is_integer", {}, "bool True", "Fraction(2, 1)"},
      {frac(1, 2), "is_integer", {}, "bool False", "Fraction(1, 2)"},
      {py_complex(1, 0), "is_integer", {}, "error Unsupported(\"method .is_integer\")", "(1+0j)"},
      {true, "conjugate", {}, "int 1", "True"},
      {py_complex(3, 4), "conjugate", {}, "complex (3-4j)", "(3+4j)"},
      {frac(1, 3), "conjugate", {}, "Fraction Fraction(1, 3)", "Fraction(1, 3)"},
      {1.5, "conjugate", {"ignored"}, "float 1.5", "1.5"},
      {255, "bit_length", {}, "int 8", "255"},
      {0, "bit_length", {}, "int 0", "0"},
      {-256, "bit_length", {}, "int 9", "-256"},
      {-8, "bit_length", {}, "int 4", "-8"},
      {true, "bit_length", {}, "int 1", "True"},
      {INT64_MIN, "bit_length", {}, "int 64", "-9223372036854775808"},
      {big("-18446744073709551616"), "bit_length", {}, "int 65", "-18446744073709551616"},
      {1.5, "bit_length", {}, "error Unsupported(\"method .bit_length\")", "1.5"},
      {frac(1, 2), "bit_length", {}, "error Unsupported(\"method .bit_length\")", "Fraction(1, 2)"},
      {list_of({}), "conjugate", {}, "error Unsupported(\"method .conjugate\")", "[]"},
      {PyValue(), "append", {1}, "error Unsupported(\"method .append\")", "None"},
      {3, "real", {}, "error Unsupported(\"method .real\")", "3"},
  });
}

TEST(CallMethod, OtherKindsGoToTheirOwnModules) {
  // A str receiver never gets the generic message, whatever the name.
  PyResult r = call_method(PyValue("abc"), "no_such_name");
  // Only the difference from the generic message is checked, which leaves the wording for strings
  // open.
  ASSERT_FALSE(r.has_value());
  EXPECT_NE(r.error().message, "method .no_such_name");
  // A known string method called without its argument: the complaint about the argument shows that
  // the name was recognised.
  EXPECT_EQ(describe(call_method(PyValue("abc"), "translate")), "error Type(\"translate() missing an argument\")");
  // A set receiver has its own vocabulary and message.
  EXPECT_EQ(describe(call_method(set_of({1}), "frobnicate")), "error Unsupported(\"method set.frobnicate\")");
}

}  // namespace
}  // namespace tarnek
